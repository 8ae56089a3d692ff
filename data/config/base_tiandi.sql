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
INSERT INTO base_tiandi VALUES (103, '麦田', 400, 0, 1112, '0', 75, 60, 45, 2, '');
INSERT INTO base_tiandi VALUES (104, '菜园', 500, 50, 1121, '0', 80, 64, 48, 3, '');
INSERT INTO base_tiandi VALUES (105, '稻田', 800, 100, 1131, '0', 100, 80, 60, 4, '');
INSERT INTO base_tiandi VALUES (106, '果园', 1000, 200, 1141, '0', 120, 96, 72, 5, '');
INSERT INTO base_tiandi VALUES (107, '棉田', 1500, 300, 1151, '0', 140, 112, 84, 6, '');
INSERT INTO base_tiandi VALUES (108, '茶园', 2000, 500, 1161, '0', 180, 144, 108, 8, '');
INSERT INTO base_tiandi VALUES (109, '桑园', 3000, 800, 1312, '0', 100, 80, 60, 8, '');
INSERT INTO base_tiandi VALUES (121, '鸡舍', 4000, 1200, 1211, '1111,2', 150, 120, 90, 10, '');
INSERT INTO base_tiandi VALUES (122, '猪圈', 5000, 1600, 1231, '1100,5', 240, 192, 144, 12, '');
INSERT INTO base_tiandi VALUES (123, '羊圈', 6000, 2000, 1241, '1100,5', 260, 208, 156, 14, '');
INSERT INTO base_tiandi VALUES (124, '牛栏', 8000, 2500, 1251, '1100,4', 200, 160, 120, 16, '');
INSERT INTO base_tiandi VALUES (125, '缫丝坊', 10000, 3000, 1311, '1312,3', 300, 240, 180, 20, '');
INSERT INTO base_tiandi VALUES (126, '鱼塘', 12000, 4000, 1221, '0', 260, 208, 156, 22, '');
INSERT INTO base_tiandi VALUES (127, '酿酒坊', 15000, 5000, 1321, '1131,4', 300, 240, 180, 25, '');
INSERT INTO base_tiandi VALUES (128, '豆腐坊', 20000, 6000, 2103, '5005,2', 200, 160, 120, 30, '');
