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

INSERT INTO base_chengjiu VALUES (101, '小有进项', 1, 50, 'sw', 30, '累计进账{0}次');
INSERT INTO base_chengjiu VALUES (102, '财源渐广', 1, 300, 'qian', 3000, '累计进账{0}次');
INSERT INTO base_chengjiu VALUES (103, '日进斗金', 1, 1500, 'sw', 200, '累计进账{0}次');
INSERT INTO base_chengjiu VALUES (104, '财源广进', 1, 6000, 'yz', 30, '累计进账{0}次');
INSERT INTO base_chengjiu VALUES (201, '薄有家资', 2, 10000, 'sw', 30, '累计赚取{0}铜钱');
INSERT INTO base_chengjiu VALUES (202, '家道殷实', 2, 100000, 'qian', 3000, '累计赚取{0}铜钱');
INSERT INTO base_chengjiu VALUES (203, '万贯家财', 2, 1000000, 'sw', 200, '累计赚取{0}铜钱');
INSERT INTO base_chengjiu VALUES (204, '富甲一方', 2, 10000000, 'yz', 30, '累计赚取{0}铜钱');
INSERT INTO base_chengjiu VALUES (301, '初借钱庄', 3, 1, 'sw', 30, '向钱庄借贷{0}次');
INSERT INTO base_chengjiu VALUES (302, '周转有方', 3, 3, 'qian', 3000, '向钱庄借贷{0}次');
INSERT INTO base_chengjiu VALUES (303, '借贷老手', 3, 10, 'sw', 200, '向钱庄借贷{0}次');
INSERT INTO base_chengjiu VALUES (304, '钱庄常客', 3, 30, 'yz', 30, '向钱庄借贷{0}次');
INSERT INTO base_chengjiu VALUES (401, '开门七件事', 4, 30, 'sw', 30, '累计花销{0}次');
INSERT INTO base_chengjiu VALUES (402, '精打细算', 4, 200, 'qian', 3000, '累计花销{0}次');
INSERT INTO base_chengjiu VALUES (403, '出手阔绰', 4, 1000, 'sw', 200, '累计花销{0}次');
INSERT INTO base_chengjiu VALUES (404, '挥金如土', 4, 5000, 'yz', 30, '累计花销{0}次');
INSERT INTO base_chengjiu VALUES (501, '五谷初收', 5, 50, 'sw', 30, '亲手或雇农收获五谷{0}次');
INSERT INTO base_chengjiu VALUES (502, '五谷丰登', 5, 300, 'qian', 3000, '亲手或雇农收获五谷{0}次');
INSERT INTO base_chengjiu VALUES (503, '粮满仓廪', 5, 1500, 'sw', 200, '亲手或雇农收获五谷{0}次');
INSERT INTO base_chengjiu VALUES (504, '天下粮仓', 5, 6000, 'yz', 30, '亲手或雇农收获五谷{0}次');
INSERT INTO base_chengjiu VALUES (601, '六畜初养', 6, 30, 'sw', 30, '收获禽畜鱼产{0}次');
INSERT INTO base_chengjiu VALUES (602, '鸡鸣犬吠', 6, 200, 'qian', 3000, '收获禽畜鱼产{0}次');
INSERT INTO base_chengjiu VALUES (603, '六畜兴旺', 6, 1000, 'sw', 200, '收获禽畜鱼产{0}次');
INSERT INTO base_chengjiu VALUES (604, '牛羊成群', 6, 4000, 'yz', 30, '收获禽畜鱼产{0}次');
INSERT INTO base_chengjiu VALUES (701, '驱赶野猪', 7, 5, 'sw', 30, '击杀野猪{0}头');
INSERT INTO base_chengjiu VALUES (702, '猎户身手', 7, 20, 'qian', 3000, '击杀野猪{0}头');
INSERT INTO base_chengjiu VALUES (703, '打虎英雄', 7, 60, 'sw', 200, '击杀野猪{0}头');
INSERT INTO base_chengjiu VALUES (704, '山林霸主', 7, 150, 'yz', 30, '击杀野猪{0}头');
INSERT INTO base_chengjiu VALUES (801, '安家落户', 8, 1, 'sw', 30, '升级房屋{0}次');
INSERT INTO base_chengjiu VALUES (802, '翻修新宅', 8, 3, 'qian', 3000, '升级房屋{0}次');
INSERT INTO base_chengjiu VALUES (803, '高门大户', 8, 5, 'sw', 200, '升级房屋{0}次');
INSERT INTO base_chengjiu VALUES (804, '园林主人', 8, 8, 'yz', 30, '升级房屋{0}次');
INSERT INTO base_chengjiu VALUES (901, '置地起家', 9, 5, 'sw', 30, '购置田地{0}块');
INSERT INTO base_chengjiu VALUES (902, '良田十顷', 9, 15, 'qian', 3000, '购置田地{0}块');
INSERT INTO base_chengjiu VALUES (903, '阡陌相连', 9, 30, 'sw', 200, '购置田地{0}块');
INSERT INTO base_chengjiu VALUES (904, '田连阡陌', 9, 51, 'yz', 30, '购置田地{0}块');
INSERT INTO base_chengjiu VALUES (1001, '初兴产业', 10, 5, 'sw', 30, '兴建产业{0}次');
INSERT INTO base_chengjiu VALUES (1002, '百业渐兴', 10, 20, 'qian', 3000, '兴建产业{0}次');
INSERT INTO base_chengjiu VALUES (1003, '产业兴旺', 10, 50, 'sw', 200, '兴建产业{0}次');
INSERT INTO base_chengjiu VALUES (1004, '实业大家', 10, 100, 'yz', 30, '兴建产业{0}次');
INSERT INTO base_chengjiu VALUES (1101, '招兵买马', 11, 1, 'sw', 30, '雇佣劳力{0}次');
INSERT INTO base_chengjiu VALUES (1102, '人丁兴旺', 11, 5, 'qian', 3000, '雇佣劳力{0}次');
INSERT INTO base_chengjiu VALUES (1103, '雇工成群', 11, 10, 'sw', 200, '雇佣劳力{0}次');
INSERT INTO base_chengjiu VALUES (1104, '一呼百应', 11, 15, 'yz', 30, '雇佣劳力{0}次');
INSERT INTO base_chengjiu VALUES (1201, '小有存货', 12, 100, 'sw', 30, '仓库容量达到{0}');
INSERT INTO base_chengjiu VALUES (1202, '仓廪渐实', 12, 200, 'qian', 3000, '仓库容量达到{0}');
INSERT INTO base_chengjiu VALUES (1203, '货积如山', 12, 300, 'sw', 200, '仓库容量达到{0}');
INSERT INTO base_chengjiu VALUES (1204, '富可敌国', 12, 400, 'yz', 30, '仓库容量达到{0}');
INSERT INTO base_chengjiu VALUES (1301, '争分夺秒', 13, 5, 'sw', 30, '加速生产{0}次');
INSERT INTO base_chengjiu VALUES (1302, '事半功倍', 13, 20, 'qian', 3000, '加速生产{0}次');
INSERT INTO base_chengjiu VALUES (1303, '快马加鞭', 13, 50, 'sw', 200, '加速生产{0}次');
INSERT INTO base_chengjiu VALUES (1304, '日行千里', 13, 100, 'yz', 30, '加速生产{0}次');
INSERT INTO base_chengjiu VALUES (1401, '初入集市', 14, 10, 'sw', 30, '在集市交易{0}次');
INSERT INTO base_chengjiu VALUES (1402, '集市熟客', 14, 50, 'qian', 3000, '在集市交易{0}次');
INSERT INTO base_chengjiu VALUES (1403, '买卖行家', 14, 200, 'sw', 200, '在集市交易{0}次');
INSERT INTO base_chengjiu VALUES (1404, '集市大户', 14, 500, 'yz', 30, '在集市交易{0}次');
INSERT INTO base_chengjiu VALUES (1501, '扬帆起航', 15, 5, 'sw', 30, '码头商船满载启航{0}次');
INSERT INTO base_chengjiu VALUES (1502, '码头常客', 15, 20, 'qian', 3000, '码头商船满载启航{0}次');
INSERT INTO base_chengjiu VALUES (1503, '船行四海', 15, 60, 'sw', 200, '码头商船满载启航{0}次');
INSERT INTO base_chengjiu VALUES (1504, '海运巨商', 15, 150, 'yz', 30, '码头商船满载启航{0}次');
INSERT INTO base_chengjiu VALUES (1601, '初组商队', 16, 5, 'sw', 30, '商队出货{0}次');
INSERT INTO base_chengjiu VALUES (1602, '驼铃声声', 16, 20, 'qian', 3000, '商队出货{0}次');
INSERT INTO base_chengjiu VALUES (1603, '商队兴旺', 16, 60, 'sw', 200, '商队出货{0}次');
INSERT INTO base_chengjiu VALUES (1604, '商队巨贾', 16, 150, 'yz', 30, '商队出货{0}次');
INSERT INTO base_chengjiu VALUES (1701, '订单不断', 17, 3, 'sw', 30, '码头订单到期更新{0}次');
INSERT INTO base_chengjiu VALUES (1702, '生意兴隆', 17, 10, 'qian', 3000, '码头订单到期更新{0}次');
INSERT INTO base_chengjiu VALUES (1703, '门庭若市', 17, 30, 'sw', 200, '码头订单到期更新{0}次');
INSERT INTO base_chengjiu VALUES (1704, '络绎不绝', 17, 80, 'yz', 30, '码头订单到期更新{0}次');
INSERT INTO base_chengjiu VALUES (1801, '植树造林', 18, 3, 'sw', 30, '种植树木{0}棵');
INSERT INTO base_chengjiu VALUES (1802, '绿树成荫', 18, 10, 'qian', 3000, '种植树木{0}棵');
INSERT INTO base_chengjiu VALUES (1803, '满城翠柳', 18, 30, 'sw', 200, '种植树木{0}棵');
INSERT INTO base_chengjiu VALUES (1804, '林木葱郁', 18, 80, 'yz', 30, '种植树木{0}棵');
INSERT INTO base_chengjiu VALUES (1901, '木桥通路', 19, 1, 'sw', 50, '桥梁达到{0}级');
INSERT INTO base_chengjiu VALUES (1902, '石桥飞架', 19, 2, 'sw', 150, '桥梁达到{0}级');
INSERT INTO base_chengjiu VALUES (1903, '廊桥卧波', 19, 3, 'yz', 30, '桥梁达到{0}级');
INSERT INTO base_chengjiu VALUES (2001, '茅亭小憩', 20, 1, 'sw', 50, '凉亭达到{0}级');
INSERT INTO base_chengjiu VALUES (2002, '凉亭迎客', 20, 2, 'sw', 150, '凉亭达到{0}级');
INSERT INTO base_chengjiu VALUES (2003, '望江揽胜', 20, 3, 'yz', 30, '凉亭达到{0}级');
INSERT INTO base_chengjiu VALUES (2101, '牌坊初立', 21, 1, 'sw', 80, '牌坊达到{0}级');
INSERT INTO base_chengjiu VALUES (2102, '石坊巍峨', 21, 2, 'yz', 20, '牌坊达到{0}级');
INSERT INTO base_chengjiu VALUES (2201, '敬宗收族', 22, 1, 'sw', 80, '祠堂达到{0}级');
INSERT INTO base_chengjiu VALUES (2202, '宗祠肃穆', 22, 2, 'yz', 20, '祠堂达到{0}级');
INSERT INTO base_chengjiu VALUES (2301, '立碑铭德', 23, 1, 'sw', 80, '功德碑达到{0}级');
INSERT INTO base_chengjiu VALUES (2302, '功德无量', 23, 2, 'yz', 20, '功德碑达到{0}级');
INSERT INTO base_chengjiu VALUES (2401, '初筑河堤', 24, 1, 'sw', 30, '修筑河堤{0}段');
INSERT INTO base_chengjiu VALUES (2402, '堤坝连绵', 24, 5, 'qian', 3000, '修筑河堤{0}段');
INSERT INTO base_chengjiu VALUES (2403, '固若金汤', 24, 10, 'sw', 200, '修筑河堤{0}段');
INSERT INTO base_chengjiu VALUES (2404, '安澜万里', 24, 19, 'yz', 30, '修筑河堤{0}段');
INSERT INTO base_chengjiu VALUES (2501, '凿井取水', 25, 1, 'sw', 30, '修建水井{0}次');
INSERT INTO base_chengjiu VALUES (2502, '井养不穷', 25, 4, 'qian', 3000, '修建水井{0}次');
INSERT INTO base_chengjiu VALUES (2503, '饮水思源', 25, 8, 'sw', 200, '修建水井{0}次');
INSERT INTO base_chengjiu VALUES (2504, '井井有条', 25, 16, 'yz', 30, '修建水井{0}次');
INSERT INTO base_chengjiu VALUES (2601, '深井甘泉', 26, 1, 'sw', 50, '修成深水井{0}口');
INSERT INTO base_chengjiu VALUES (2701, '水车初转', 27, 1, 'sw', 80, '水车达到{0}级');
INSERT INTO base_chengjiu VALUES (2702, '筒车长流', 27, 2, 'yz', 20, '水车达到{0}级');
