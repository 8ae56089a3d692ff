-- New-player guide steps (1-10, 12-17). width and height place the frame (canvas units from the
-- middle of the screen) over what the step asks to tap: the mine and the town's plots at the start camera (grass
-- on plot 1, the plot for sale beside it is plot 2), the alert layer's buttons, the plot overlay's
-- group as it opens over plot 2 and the labour window.

CREATE TABLE base_guide (
  "id" INTEGER PRIMARY KEY,
  "nedfin" INTEGER,
  "next" INTEGER,
  "width" INTEGER,
  "height" INTEGER,
  "desc" TEXT
);

INSERT INTO base_guide VALUES (1, 0, 2, 90, 385, '点击矿点，挖出几枚铜钱');
INSERT INTO base_guide VALUES (2, 0, 3, 0, 150, '荒草长好了，点击田地收割草料');
INSERT INTO base_guide VALUES (3, 2, 0, 0, 20, '点击旁边这块荒地，把它买下来');
INSERT INTO base_guide VALUES (4, 0, 5, 0, -160, '点击确定，买下这块田地');
INSERT INTO base_guide VALUES (5, 3, 0, 0, 20, '点击新买的田地，兴建产业');
INSERT INTO base_guide VALUES (6, 0, 0, 222, 228, '选择粟田，开垦种植');
INSERT INTO base_guide VALUES (7, 3, 8, 0, -170, '建造成功，点击确定');
INSERT INTO base_guide VALUES (8, 5, 0, 0, 20, '点击粟田，准备播种');
INSERT INTO base_guide VALUES (9, 0, 0, 0, 150, '点击生产，开始种植粟');
INSERT INTO base_guide VALUES (10, 8, 10, 0, 20, '点击正在生产的田地，雇一名雇农来照看');
INSERT INTO base_guide VALUES (12, 8, 0, -150, 132, '点击劳力，去雇佣雇农');
INSERT INTO base_guide VALUES (13, 8, 0, 220, 330, '选择第一位雇农，点击雇佣');
INSERT INTO base_guide VALUES (14, 8, 0, 150, -350, '点击签约，雇下这名雇农');
INSERT INTO base_guide VALUES (15, 8, 0, 280, 420, '签约成功，点击关闭');
INSERT INTO base_guide VALUES (16, 8, 0, 150, 520, '切换到已雇佣的劳力');
INSERT INTO base_guide VALUES (17, 8, 0, 220, 330, '点击工作，让雇农下地干活');
