-- New-player guide steps (1-10, 12-17).

CREATE TABLE base_guide (
  "id" INTEGER PRIMARY KEY,
  "nedfin" INTEGER,
  "next" INTEGER,
  "width" INTEGER,
  "height" INTEGER,
  "desc" TEXT
);

INSERT INTO base_guide VALUES (1, 0, 2, 100, 100, '点击矿点挖取铜钱');
