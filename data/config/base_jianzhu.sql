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

INSERT INTO base_jianzhu VALUES (1001, '茅草屋', 0, 0, 0, 0, 0, 3, 1200, 0, '几根木柱撑起的茅草屋，刚够遮风避雨。');
INSERT INTO base_jianzhu VALUES (1002, '土坯房', 3000, 200, 0, 20, 0, 4, 1800, 0, '夯土砌墙，冬暖夏凉。');
INSERT INTO base_jianzhu VALUES (1003, '青瓦房', 8000, 500, 0, 50, 0, 5, 3600, 0, '青砖灰瓦，像个过日子的人家了。');
INSERT INTO base_jianzhu VALUES (1004, '小院落', 15000, 1000, 0, 100, 0, 6, 7200, 0, '围起院墙，种上几株花木。');
INSERT INTO base_jianzhu VALUES (1005, '四合院', 30000, 2000, 0, 150, 0, 8, 10800, 0, '正房厢房齐全，一家老小住得宽敞。');
INSERT INTO base_jianzhu VALUES (1006, '二进宅院', 50000, 3000, 0, 200, 0, 10, 14400, 0, '前厅待客，后院起居，颇有气派。');
INSERT INTO base_jianzhu VALUES (1007, '三进大宅', 80000, 5000, 0, 300, 0, 12, 21600, 0, '高门大院，镇上人人称羡。');
INSERT INTO base_jianzhu VALUES (1008, '员外府', 120000, 8000, 0, 400, 0, 14, 28800, 0, '朱门铜环，员外老爷的府邸。');
INSERT INTO base_jianzhu VALUES (1009, '园林府邸', 200000, 10000, 0, 500, 0, 15, 43200, 0, '亭台楼阁，小桥流水，一方富户的园林。');
INSERT INTO base_jianzhu VALUES (2002, '木桥', 2000, 100, 60, 10, 3, 0, 0, 10, '商船返航时间缩短{0}%');
INSERT INTO base_jianzhu VALUES (2003, '石拱桥', 12000, 1500, 600, 30, 5, 0, 0, 20, '商船返航时间缩短{0}%');
INSERT INTO base_jianzhu VALUES (2004, '廊桥', 30000, 5000, 1800, 60, 8, 0, 0, 30, '商船返航时间缩短{0}%');
INSERT INTO base_jianzhu VALUES (2012, '茅亭', 5000, 500, 120, 15, 3, 0, 0, 10, '雇员签约费用降低{0}%');
INSERT INTO base_jianzhu VALUES (2013, '凉亭', 15000, 2000, 900, 40, 5, 0, 0, 20, '雇员签约费用降低{0}%');
INSERT INTO base_jianzhu VALUES (2014, '望江亭', 35000, 5000, 2400, 80, 8, 0, 0, 30, '雇员签约费用降低{0}%');
INSERT INTO base_jianzhu VALUES (2022, '木牌坊', 6000, 800, 300, 20, 3, 0, 0, 5, '集市交易税降低{0}%');
INSERT INTO base_jianzhu VALUES (2023, '石牌坊', 20000, 3000, 1200, 50, 6, 0, 0, 10, '集市交易税降低{0}%');
INSERT INTO base_jianzhu VALUES (2032, '功德碑', 8000, 1000, 600, 30, 10, 0, 0, 0, '刻下乡绅的善举，四方传颂，每日都有人来瞻仰。');
INSERT INTO base_jianzhu VALUES (2033, '功德牌楼', 25000, 4000, 1800, 60, 20, 0, 0, 0, '碑楼高耸，名望远播。');
INSERT INTO base_jianzhu VALUES (2042, '祠堂', 10000, 1500, 900, 30, 5, 0, 0, 10, '田地赋税降低{0}%');
INSERT INTO base_jianzhu VALUES (2043, '宗祠', 30000, 5000, 2400, 60, 10, 0, 0, 20, '田地赋税降低{0}%');
INSERT INTO base_jianzhu VALUES (2051, '摇钱树苗', 0, 0, 0, 0, 0, 0, 0, 0, '修建后可每天领取奖励');
INSERT INTO base_jianzhu VALUES (2052, '摇钱树', 20000, 1000, 0, 0, 0, 0, 0, 0, '每天结出十枚铜钱，轻轻一点便可领取。');
INSERT INTO base_jianzhu VALUES (2061, '报恩塔基', 0, 0, 0, 0, 0, 0, 0, 0, '报恩塔尚未修建，修建后每日可额外增产商品。');
INSERT INTO base_jianzhu VALUES (2062, '三层报恩塔', 20000, 2000, 0, 0, 0, 0, 0, 10, '同类产业每日额外增产{0}%');
INSERT INTO base_jianzhu VALUES (2063, '五层报恩塔', 50000, 5000, 0, 0, 0, 0, 0, 20, '同类产业每日额外增产{0}%');
INSERT INTO base_jianzhu VALUES (2064, '七层报恩塔', 100000, 10000, 0, 0, 0, 0, 0, 30, '同类产业每日额外增产{0}%');
INSERT INTO base_jianzhu VALUES (2072, '水车', 8000, 1000, 600, 20, 5, 0, 0, 0, '引河水灌溉农田，吱呀作响。');
INSERT INTO base_jianzhu VALUES (2073, '大筒车', 20000, 3000, 1800, 50, 10, 0, 0, 0, '高大的筒车日夜转动，远近闻名。');
INSERT INTO base_jianzhu VALUES (2082, '水井', 2000, 300, 120, 5, 1, 0, 0, 0, '街坊邻里都来此打水。');
INSERT INTO base_jianzhu VALUES (2083, '石砌深井', 5000, 800, 300, 10, 2, 0, 0, 0, '青石砌成的深井，井水清冽甘甜。');
INSERT INTO base_jianzhu VALUES (3001, '柳树', 200, 0, 60, 1, 0, 0, 0, 30, '野猪撞上会受到{0}点伤害，树也随之倒下');
INSERT INTO base_jianzhu VALUES (3002, '槐树', 500, 0, 120, 2, 0, 0, 0, 50, '野猪撞上会受到{0}点伤害，树也随之倒下');
INSERT INTO base_jianzhu VALUES (3003, '榆树', 800, 100, 180, 3, 0, 0, 0, 60, '野猪撞上会受到{0}点伤害，树也随之倒下');
INSERT INTO base_jianzhu VALUES (3004, '松树', 1200, 300, 300, 4, 0, 0, 0, 80, '野猪撞上会受到{0}点伤害，树也随之倒下');
INSERT INTO base_jianzhu VALUES (3005, '银杏', 2000, 600, 600, 5, 0, 0, 0, 100, '野猪撞上会受到{0}点伤害，树也随之倒下');
INSERT INTO base_jianzhu VALUES (3101, '土堤', 1500, 300, 300, 5, 0, 0, 0, 0, '夯土筑成的河堤，护住沿河田地。');
INSERT INTO base_jianzhu VALUES (3102, '石堤', 2500, 600, 600, 8, 0, 0, 0, 0, '条石垒砌的河堤，坚固耐冲。');
INSERT INTO base_jianzhu VALUES (3103, '柳堤', 3500, 1000, 900, 10, 0, 0, 0, 0, '堤上遍植垂柳，春来如烟似雾。');
