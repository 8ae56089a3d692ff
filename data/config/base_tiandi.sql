-- Industries of the land plots: below 120 fields, above 120 workshops (126 takes no input).

CREATE TABLE base_tiandi (
  "id" INTEGER PRIMARY KEY,
  "itemname" TEXT,
  "cost" INTEGER,
  "shengwang" INTEGER,
  "good" INTEGER,
  "goodneed" TEXT,
  "gotime" INTEGER,
  "gotime2" INTEGER,
  "gotime3" INTEGER,
  "shui" INTEGER,
  "other" TEXT
);

INSERT INTO base_tiandi VALUES (101, '荒草地', 0, 0, 1100, '0', 40, 32, 24, 0, '');
INSERT INTO base_tiandi VALUES (102, '粟田', 300, 0, 1111, '0', 60, 48, 36, 2, '');
