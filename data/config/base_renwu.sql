-- Daily tasks: fixed kinds 101-111, production tasks 201-215 (no 211).

CREATE TABLE base_renwu (
  "id" INTEGER PRIMARY KEY,
  "nednum" INTEGER,
  "jlgood" TEXT,
  "jlnum" INTEGER,
  "title" TEXT
);

INSERT INTO base_renwu VALUES (101, 10, 'qian', 300, '亲手收获作物10次');
INSERT INTO base_renwu VALUES (102, 1, 'yz', 1, '观看视频加速生产1次');
INSERT INTO base_renwu VALUES (103, 3, 'qian', 500, '在集市出售货物3次');
INSERT INTO base_renwu VALUES (104, 1, 'yz', 2, '码头商船满载启航1次');
INSERT INTO base_renwu VALUES (105, 1, 'sw', 10, '观看视频刷新码头订单1次');
INSERT INTO base_renwu VALUES (106, 10, 'qian', 200, '在矿点挖得铜钱10枚');
INSERT INTO base_renwu VALUES (107, 1, 'sw', 10, '购置田地1块');
INSERT INTO base_renwu VALUES (110, 1, 'yz', 1, '商队出货时观看视频翻倍1次');
INSERT INTO base_renwu VALUES (111, 1, 'sw', 15, '观看视频领取双倍挂机收益1次');
INSERT INTO base_renwu VALUES (201, 8, '1111', 10, '亲手收获粟8次');
INSERT INTO base_renwu VALUES (202, 8, '1121', 8, '亲手收获青菜8次');
INSERT INTO base_renwu VALUES (203, 8, '1131', 8, '亲手收获大米8次');
INSERT INTO base_renwu VALUES (204, 6, '1141', 6, '亲手收获鲜桃6次');
INSERT INTO base_renwu VALUES (205, 6, '1151', 6, '亲手收获棉花6次');
INSERT INTO base_renwu VALUES (206, 6, '1161', 5, '亲手收获茶叶6次');
INSERT INTO base_renwu VALUES (207, 5, '1211', 5, '亲手收获鸡蛋5次');
INSERT INTO base_renwu VALUES (208, 5, '1221', 3, '亲手收获鲜鱼5次');
INSERT INTO base_renwu VALUES (209, 5, '1231', 4, '亲手收获猪肉5次');
INSERT INTO base_renwu VALUES (210, 5, '1241', 4, '亲手收获羊肉5次');
INSERT INTO base_renwu VALUES (212, 5, '1311', 3, '亲手收获丝绸5次');
INSERT INTO base_renwu VALUES (213, 5, '1321', 3, '亲手收获米酒5次');
INSERT INTO base_renwu VALUES (214, 8, '1112', 10, '亲手收获小麦8次');
INSERT INTO base_renwu VALUES (215, 6, '1312', 6, '亲手收获桑叶6次');
