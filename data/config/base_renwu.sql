-- Daily tasks: fixed kinds 101-111, production tasks 201-215 (no 211).

CREATE TABLE base_renwu (
  "id" INTEGER PRIMARY KEY,
  "nednum" INTEGER,
  "jlgood" TEXT,
  "jlnum" INTEGER,
  "title" TEXT
);

INSERT INTO base_renwu VALUES (101, 10, 'qian', 200, '亲手收获10次');
