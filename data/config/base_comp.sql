-- A table nothing in the game reads; kept so the configuration schema is complete.

CREATE TABLE base_comp (
  "id" INTEGER PRIMARY KEY,
  "itemname" TEXT,
  "item1" TEXT,
  "item2" TEXT,
  "item3" TEXT,
  "desc" TEXT
);

