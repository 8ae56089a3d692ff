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

INSERT INTO base_laoli VALUES (901, '阿福', 1, 500, 40, 50, '老实本分的庄稼汉，干活不偷懒。', 'nongfu_01');
INSERT INTO base_laoli VALUES (902, '王二', 1, 800, 50, 60, '邻村的后生，力气大，饭量也大。', 'nongfu_02');
INSERT INTO base_laoli VALUES (903, '李三', 1, 1200, 60, 80, '种了十几年地，懂得看天时。', 'nongfu_03');
INSERT INTO base_laoli VALUES (904, '赵四郎', 1, 2000, 80, 100, '手脚麻利，收完便种，从不耽搁。', 'nongfu_04');
INSERT INTO base_laoli VALUES (905, '孙大壮', 1, 3000, 100, 120, '身板结实，一人能顶两人用。', 'nongfu_05');
INSERT INTO base_laoli VALUES (906, '周老汉', 1, 4500, 120, 150, '老把式，田里的活计样样精通。', 'nongfu_06');
INSERT INTO base_laoli VALUES (907, '吴小乙', 1, 6000, 150, 180, '机灵勤快，东家吩咐的事办得妥帖。', 'nongfu_07');
INSERT INTO base_laoli VALUES (908, '郑铁牛', 1, 9000, 200, 200, '干起活来不知疲倦，收了立刻再种。', 'nongfu_08');
INSERT INTO base_laoli VALUES (909, '钱满仓', 1, 12000, 250, 230, '远近闻名的种田好手，田里从不闲着。', 'nongfu_09');
INSERT INTO base_laoli VALUES (910, '陈把头', 1, 16000, 300, 260, '带过长工的把头，调度有方，一刻不停。', 'nongfu_10');
INSERT INTO base_laoli VALUES (951, '挑夫老刘', 3, 600, 30, 10, '挑着扁担走街串巷的挑夫。', 'jiaofu_01');
INSERT INTO base_laoli VALUES (952, '脚夫小马', 3, 1500, 50, 20, '年轻脚夫，赶得一手好驴车。', 'jiaofu_02');
INSERT INTO base_laoli VALUES (953, '车把式张', 3, 3000, 80, 30, '赶大车的把式，走南闯北。', 'jiaofu_03');
INSERT INTO base_laoli VALUES (954, '马帮何三', 3, 5000, 110, 40, '跑过马帮，熟悉各路商道。', 'jiaofu_04');
INSERT INTO base_laoli VALUES (955, '镖师杜大', 3, 8000, 150, 50, '镖局出身，货物交给他最是放心。', 'jiaofu_05');
