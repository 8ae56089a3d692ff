-- Trade cities of merchant trips (101-799); nedtime is a multiple of 120 (one shown day).

CREATE TABLE base_jingshang (
  "id" INTEGER PRIMARY KEY,
  "diming" TEXT,
  "nedsw" INTEGER,
  "openqian" INTEGER,
  "nedtime" INTEGER,
  "lucheng" INTEGER,
  "nedren" INTEGER,
  "nedqian" INTEGER,
  "nedgood" TEXT,
  "havgood" TEXT,
  "desc" TEXT
);

INSERT INTO base_jingshang VALUES (101, '宾州', 0, 0, 1200, 300, 1, 50, '1111,130;1112,130;1121,120;1131,120', '5005,80;5101,90', '北地州城，盛产大豆，往来粮商云集。');
INSERT INTO base_jingshang VALUES (102, '扬州', 500, 3000, 2400, 600, 1, 100, '1141,140;1151,150;1161,150;1211,130', '5202,85;5301,90', '淮左名都，盐商巨贾汇聚，关外人参也在此转手。');
INSERT INTO base_jingshang VALUES (103, '泉州', 1500, 8000, 3600, 1500, 1, 200, '1161,160;1311,150;1321,140;1251,130', '5401,80;5301,75;5101,70', '海舶云集的大港，番商带来各色香料。');
INSERT INTO base_jingshang VALUES (104, '登州', 3000, 15000, 4800, 1200, 1, 300, '1231,150;1241,150;1311,160;2103,140', '5202,70;5501,90', '北海之滨的渡口，关外人参与海珠由此南来。');
INSERT INTO base_jingshang VALUES (105, '广州', 5000, 25000, 7200, 2500, 1, 500, '1311,180;1321,170;1221,160;2103,160', '5501,80;5502,90;5401,70', '岭南大港，珍宝奇货应有尽有。');
INSERT INTO base_jingshang VALUES (106, '成都府', 8000, 40000, 10800, 2000, 1, 800, '1151,200;1161,190;1311,200;1321,180', '5502,80;5101,60;5202,65', '天府之国，蜀锦名扬天下，西域奇货亦至。');
