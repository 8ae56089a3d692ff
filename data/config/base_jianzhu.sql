-- House levels 1001-1009, landmarks 2002-2083, trees 3001-3099, river dikes 3101-3103.

CREATE TABLE base_jianzhu (
  "id" INTEGER PRIMARY KEY,
  "itemname" TEXT,
  "cost" INTEGER,
  "nedsw" INTEGER,
  "butime" INTEGER,
  "jlsw" INTEGER,
  "daysw" INTEGER,
  "ren" INTEGER,
  "guaji" INTEGER,
  "other" INTEGER,
  "desc" TEXT
);

INSERT INTO base_jianzhu VALUES (1001, '茅屋', 0, 0, 0, 0, 0, 3, 1200, 0, '一间茅草小屋。');
