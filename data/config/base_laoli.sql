-- Labourer kinds: field hands 901-910 (type 1), porters 951-999 (type 3).

CREATE TABLE base_laoli (
  "id" INTEGER PRIMARY KEY,
  "mingzi" TEXT,
  "type" INTEGER,
  "cost" INTEGER,
  "gongqian" INTEGER,
  "xiaolv" INTEGER,
  "desc" TEXT,
  "mode" TEXT
);

INSERT INTO base_laoli VALUES (901, '帮工', 1, 300, 40, 50, '手脚勤快的农家后生。', 'laoli_901');
