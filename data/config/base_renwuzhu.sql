-- Main-line tasks from 1101, each opened by the claim of the one before.

CREATE TABLE base_renwuzhu (
  "id" INTEGER PRIMARY KEY,
  "nedrw" INTEGER,
  "type" TEXT,
  "con" INTEGER,
  "num" INTEGER,
  "jl" TEXT,
  "tit" TEXT,
  "desc" TEXT
);

INSERT INTO base_renwuzhu VALUES (1101, 0, '建造', 0, 1, '9996,2000;9998,30;', '修建木桥', '镇口小河阻断了商路，在河上修建一座[r木桥]，商船便能早些返航。');
INSERT INTO base_renwuzhu VALUES (1102, 1101, '生产', 1121, 20, '9996,2500;9998,40;1131,10;', '种植青菜', '里正要办社日酒席，交给他[r20]份青菜。');
INSERT INTO base_renwuzhu VALUES (1103, 1102, '雇佣', 0, 2, '9996,3000;9998,50;', '雇佣雇农', '一个人忙不过来，雇佣[r2]名雇农下地干活。');
INSERT INTO base_renwuzhu VALUES (1104, 1103, '评价', 0, 1, '9997,10;9998,50;', '广结善缘', '在设置中为我们的游戏写下[g一条评价]。');
INSERT INTO base_renwuzhu VALUES (1105, 1104, '生产', 1131, 30, '9996,4000;9998,60;', '丰收稻米', '米行掌柜求购新米，交给他[r30]份大米。');
INSERT INTO base_renwuzhu VALUES (1106, 1105, '生产', 1151, 30, '9996,5000;9998,80;1151,10;', '采收棉花', '帛铺要赶制冬衣，交给他[r30]份棉花。');
INSERT INTO base_renwuzhu VALUES (1107, 1106, '建造', 310, 3, '9996,8000;9998,100;', '修筑河堤', '汛期将至，沿河修筑[r3]段河堤，护住两岸田地。');
INSERT INTO base_renwuzhu VALUES (1108, 1107, '装扮', 0, 1, '9997,20;9998,100;', '置办衣裳', '人靠衣装，在装备铺买一件[g衣服]穿上。');
INSERT INTO base_renwuzhu VALUES (1109, 1108, '装扮', 71001, 1, '9996,6000;9997,40;9998,150;', '玉佩赠友', '老友寿辰将至，买一块[g青玉佩]作贺礼送去。');
INSERT INTO base_renwuzhu VALUES (1110, 1109, '经商', 5202, 5, '9996,20000;9998,200;', '求购人参', '城中老郎中急需药材，外出经商换回[r5]两人参送去。');
