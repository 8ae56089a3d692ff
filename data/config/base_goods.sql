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

INSERT INTO base_goods VALUES (1100, '草料', 1, 0, 2, '晒干的青草，铡碎了便是猪羊牛的好饲料。', 0);
INSERT INTO base_goods VALUES (1111, '粟', 1, 0, 6, '北方人家常吃的小米，耐旱易种。', 0);
INSERT INTO base_goods VALUES (1112, '小麦', 1, 0, 8, '磨成面粉可做蒸饼、汤饼。', 0);
INSERT INTO base_goods VALUES (1121, '青菜', 1, 0, 9, '清晨刚从菜园摘下，还带着露水。', 0);
INSERT INTO base_goods VALUES (1131, '大米', 1, 0, 12, '江南稻米，粒粒饱满，煮饭喷香。', 0);
INSERT INTO base_goods VALUES (1141, '鲜桃', 1, 0, 16, '果园里新摘的蜜桃，个大汁甜。', 0);
INSERT INTO base_goods VALUES (1151, '棉花', 1, 0, 20, '洁白松软，可纺纱织布。', 0);
INSERT INTO base_goods VALUES (1161, '茶叶', 1, 0, 28, '春日采摘的新茶，焙得清香扑鼻。', 0);
INSERT INTO base_goods VALUES (1211, '鸡蛋', 2, 0, 40, '农家散养的鸡所下，一篮一篮送去蛋行。', 0);
INSERT INTO base_goods VALUES (1221, '鲜鱼', 2, 0, 90, '鱼塘里捞起的活鱼，鲜美肥嫩。', 0);
INSERT INTO base_goods VALUES (1231, '猪肉', 2, 0, 60, '自家圈里养大的肥猪，肉质鲜美。', 0);
INSERT INTO base_goods VALUES (1241, '羊肉', 2, 0, 70, '膘肥肉嫩，冬日炖汤最是暖身。', 0);
INSERT INTO base_goods VALUES (1251, '牛乳', 2, 0, 60, '新挤的牛乳，可煮乳茶、做乳饼。', 0);
INSERT INTO base_goods VALUES (1311, '丝绸', 2, 0, 150, '缫丝织成的绸缎，光滑细腻。', 0);
INSERT INTO base_goods VALUES (1312, '桑叶', 1, 0, 18, '桑园所采的嫩叶，是养蚕缫丝的根本。', 0);
INSERT INTO base_goods VALUES (1321, '米酒', 2, 0, 160, '大米酿成的醇酒，酒坊里的招牌。', 0);
INSERT INTO base_goods VALUES (2101, '野猪肉', 3, 0, 80, '捕杀野猪所得，山野滋味，可卖个好价钱。', 0);
INSERT INTO base_goods VALUES (2103, '豆腐', 2, 0, 180, '宾州大豆磨浆点卤而成，白嫩爽滑。', 0);
INSERT INTO base_goods VALUES (5005, '大豆', 4, 0, 50, '宾州出产的黄豆，颗粒圆润，可磨豆腐。', 0);
INSERT INTO base_goods VALUES (5101, '胡椒', 4, 0, 120, '海舶运来的番邦香料，价比黄金。', 0);
INSERT INTO base_goods VALUES (5202, '人参', 4, 0, 300, '关外深山所产的老山参，大补元气。', 0);
INSERT INTO base_goods VALUES (5301, '青瓷', 4, 0, 200, '龙泉窑烧制的青瓷，釉色如玉。', 0);
INSERT INTO base_goods VALUES (5401, '乳香', 4, 0, 400, '大食商人贩来的香料，可入药可焚香。', 0);
INSERT INTO base_goods VALUES (5501, '珍珠', 4, 0, 600, '南海采得的明珠，圆润光洁，十分稀罕。', 0);
INSERT INTO base_goods VALUES (5502, '犀角', 4, 0, 800, '远方异域的珍物，世间少见。', 0);
INSERT INTO base_goods VALUES (11001, '青布头巾', 101, 0, 500, '寻常百姓的头巾。商队出货收入+2%', 2);
INSERT INTO base_goods VALUES (11002, '软脚幞头', 101, 0, 2000, '读书人常戴的幞头。商队出货收入+4%', 4);
INSERT INTO base_goods VALUES (11003, '逍遥巾', 101, 0, 6000, '潇洒飘逸的方巾。商队出货收入+6%', 6);
INSERT INTO base_goods VALUES (11004, '东坡巾', 101, 1, 30, '文人雅士喜爱的高巾。商队出货收入+8%', 8);
INSERT INTO base_goods VALUES (11005, '乌纱帽', 101, 1, 80, '体面人家才戴得起。商队出货收入+11%', 11);
INSERT INTO base_goods VALUES (11006, '紫金冠', 101, 1, 160, '镶金嵌玉，富贵逼人。商队出货收入+15%', 15);
INSERT INTO base_goods VALUES (21001, '短髭', 102, 1, 10, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21002, '八字须', 102, 1, 10, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21003, '山羊须', 102, 1, 15, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21004, '一字须', 102, 1, 15, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21005, '络腮胡', 102, 1, 20, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21006, '虬髯', 102, 1, 30, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21007, '长髯', 102, 1, 40, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21008, '三绺须', 102, 1, 40, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21009, '花白须', 102, 1, 50, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21010, '银须', 102, 1, 60, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21011, '五绺长须', 102, 1, 80, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (21012, '美髯', 102, 1, 120, '换一副胡须，换一番气度。', 0);
INSERT INTO base_goods VALUES (31001, '布腰带', 103, 0, 500, '束腰之物，显出几分精神。码头订单收入+1%', 1);
INSERT INTO base_goods VALUES (31002, '麻编腰带', 103, 0, 1500, '束腰之物，显出几分精神。码头订单收入+2%', 2);
INSERT INTO base_goods VALUES (31003, '牛皮腰带', 103, 0, 4000, '束腰之物，显出几分精神。码头订单收入+3%', 3);
INSERT INTO base_goods VALUES (31004, '铜扣腰带', 103, 1, 20, '束腰之物，显出几分精神。码头订单收入+4%', 4);
INSERT INTO base_goods VALUES (31005, '银扣腰带', 103, 1, 40, '束腰之物，显出几分精神。码头订单收入+5%', 5);
INSERT INTO base_goods VALUES (31006, '犀皮腰带', 103, 1, 70, '束腰之物，显出几分精神。码头订单收入+6%', 6);
INSERT INTO base_goods VALUES (31007, '金镶腰带', 103, 1, 120, '束腰之物，显出几分精神。码头订单收入+8%', 8);
INSERT INTO base_goods VALUES (31008, '白玉腰带', 103, 1, 180, '束腰之物，显出几分精神。码头订单收入+10%', 10);
INSERT INTO base_goods VALUES (41001, '竹杖', 104, 0, 500, '行走江湖，防身之用。商队出货收入+1%', 1);
INSERT INTO base_goods VALUES (41002, '哨棒', 104, 0, 1500, '行走江湖，防身之用。商队出货收入+2%', 2);
INSERT INTO base_goods VALUES (41003, '铁尺', 104, 0, 4000, '行走江湖，防身之用。商队出货收入+4%', 4);
INSERT INTO base_goods VALUES (41004, '朴刀', 104, 1, 20, '行走江湖，防身之用。商队出货收入+6%', 6);
INSERT INTO base_goods VALUES (41005, '腰刀', 104, 1, 40, '行走江湖，防身之用。商队出货收入+8%', 8);
INSERT INTO base_goods VALUES (41006, '青锋剑', 104, 1, 80, '行走江湖，防身之用。商队出货收入+10%', 10);
INSERT INTO base_goods VALUES (41007, '龙泉剑', 104, 1, 130, '行走江湖，防身之用。商队出货收入+12%', 12);
INSERT INTO base_goods VALUES (41008, '七星宝剑', 104, 1, 200, '行走江湖，防身之用。商队出货收入+15%', 15);
INSERT INTO base_goods VALUES (51001, '铜戒指', 105, 0, 800, '戴在指上的饰物。码头订单收入+1%', 1);
INSERT INTO base_goods VALUES (51002, '银戒指', 105, 0, 3000, '戴在指上的饰物。码头订单收入+2%', 2);
INSERT INTO base_goods VALUES (51003, '金戒指', 105, 1, 30, '戴在指上的饰物。码头订单收入+4%', 4);
INSERT INTO base_goods VALUES (51004, '玛瑙戒指', 105, 1, 60, '戴在指上的饰物。码头订单收入+6%', 6);
INSERT INTO base_goods VALUES (51005, '翡翠戒指', 105, 1, 110, '戴在指上的饰物。码头订单收入+8%', 8);
INSERT INTO base_goods VALUES (51006, '宝石戒指', 105, 1, 180, '戴在指上的饰物。码头订单收入+10%', 10);
INSERT INTO base_goods VALUES (61001, '红绳坠子', 106, 0, 800, '挂在颈上的饰物。码头订单收入+1%', 1);
INSERT INTO base_goods VALUES (61002, '银项圈', 106, 0, 3000, '挂在颈上的饰物。码头订单收入+2%', 2);
INSERT INTO base_goods VALUES (61003, '金项圈', 106, 1, 30, '挂在颈上的饰物。码头订单收入+4%', 4);
INSERT INTO base_goods VALUES (61004, '珊瑚项链', 106, 1, 60, '挂在颈上的饰物。码头订单收入+6%', 6);
INSERT INTO base_goods VALUES (61005, '珍珠项链', 106, 1, 110, '挂在颈上的饰物。码头订单收入+8%', 8);
INSERT INTO base_goods VALUES (61006, '翡翠项链', 106, 1, 180, '挂在颈上的饰物。码头订单收入+10%', 10);
INSERT INTO base_goods VALUES (71001, '青玉佩', 107, 0, 3000, '君子佩玉，温润有德。集市交易收入+2%', 2);
INSERT INTO base_goods VALUES (71002, '白玉佩', 107, 1, 40, '君子佩玉，温润有德。集市交易收入+5%', 5);
INSERT INTO base_goods VALUES (71003, '碧玉佩', 107, 1, 90, '君子佩玉，温润有德。集市交易收入+8%', 8);
INSERT INTO base_goods VALUES (71004, '羊脂玉佩', 107, 1, 160, '君子佩玉，温润有德。集市交易收入+12%', 12);
INSERT INTO base_goods VALUES (71005, '金镶白玉佩', 207, 1, 300, '君子佩玉，温润有德。集市交易收入+15%', 15);
INSERT INTO base_goods VALUES (81001, '粗布短衫', 108, 0, 500, '一身行头，人靠衣装。集市交易收入+1%', 1);
INSERT INTO base_goods VALUES (81002, '紫边白袍', 208, 1, 300, '一身行头，人靠衣装。集市交易收入+12%', 12);
INSERT INTO base_goods VALUES (81003, '青布长衫', 108, 0, 3000, '一身行头，人靠衣装。集市交易收入+3%', 3);
INSERT INTO base_goods VALUES (81004, '绸缎长袍', 108, 1, 40, '一身行头，人靠衣装。集市交易收入+6%', 6);
INSERT INTO base_goods VALUES (81005, '团花锦袍', 108, 1, 100, '一身行头，人靠衣装。集市交易收入+10%', 10);
INSERT INTO base_goods VALUES (81006, '紫金蟒袍', 108, 1, 200, '一身行头，人靠衣装。集市交易收入+15%', 15);
INSERT INTO base_goods VALUES (91001, '白面书生', 109, 1, 10, '换一副相貌，换一番气象。', 0);
INSERT INTO base_goods VALUES (91002, '憨厚庄稼汉', 109, 1, 10, '换一副相貌，换一番气象。', 0);
INSERT INTO base_goods VALUES (91003, '精明掌柜', 109, 1, 20, '换一副相貌，换一番气象。', 0);
INSERT INTO base_goods VALUES (91004, '慈眉善目', 109, 1, 30, '换一副相貌，换一番气象。', 0);
INSERT INTO base_goods VALUES (91005, '威严员外', 109, 1, 50, '换一副相貌，换一番气象。', 0);
INSERT INTO base_goods VALUES (91006, '英武豪客', 109, 1, 80, '换一副相貌，换一番气象。', 0);
INSERT INTO base_goods VALUES (91007, '和气生财', 109, 0, 2000, '换一副相貌，换一番气象。', 0);
