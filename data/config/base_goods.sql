-- Goods (1-9989; above 5000 foreign), equipment and styles (slot * 10000 + n).

CREATE TABLE base_goods (
  "id" INTEGER PRIMARY KEY,
  "itemname" TEXT,
  "type" INTEGER,
  "pricetype" INTEGER,
  "price" INTEGER,
  "desc" TEXT,
  "value" INTEGER
);

INSERT INTO base_goods VALUES (1100, '草料', 1, 0, 2, '割下的青草晒干，可喂牛羊。', 0);
INSERT INTO base_goods VALUES (1111, '粟', 1, 0, 6, '北地常种的谷子。', 0);
INSERT INTO base_goods VALUES (1131, '大米', 1, 0, 12, '江南稻米，香软可口。', 0);
INSERT INTO base_goods VALUES (5005, '大豆', 2, 0, 60, '宾州所产黄豆，可磨豆腐。', 0);
