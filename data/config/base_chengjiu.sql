-- Achievement tiers: id = kind * 100 + n; title is a format whose {0} is the target count.

CREATE TABLE base_chengjiu (
  "id" INTEGER PRIMARY KEY,
  "typename" TEXT,
  "type" INTEGER,
  "count" INTEGER,
  "jlgood" TEXT,
  "jlnum" INTEGER,
  "title" TEXT
);

INSERT INTO base_chengjiu VALUES (101, '初入商途', 1, 10, 'sw', 5, '累计进账{0}次');
