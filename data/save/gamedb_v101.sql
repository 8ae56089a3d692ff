-- The save template: the 18 save tables, empty. The build turns this file into gamedb_v101.db3.

CREATE TABLE table_basedata (
  ID int(11) NOT NULL,
  intval int(11) DEFAULT NULL,
  strval text,
  md5 text,
  PRIMARY KEY (ID)
);

CREATE TABLE table_cangku (
  id int(11) NOT NULL,
  goodid int(11) DEFAULT NULL,
  count int(11) DEFAULT NULL,
  islock int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_chengjiu (
  id int(11) NOT NULL,
  cjid int(11) DEFAULT NULL,
  ing int(11) DEFAULT NULL,
  state int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_daikuan (
  id int(11) NOT NULL,
  qian int(11) DEFAULT NULL,
  lixi int(11) DEFAULT NULL,
  mqian int(11) DEFAULT NULL,
  mnum int(11) DEFAULT NULL,
  paystate int(11) DEFAULT NULL,
  finish int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_guide (
  id int(11) NOT NULL,
  state int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_jianzhu (
  id int(11) NOT NULL,
  jzid int(11) DEFAULT NULL,
  jztime text,
  lv int(11) DEFAULT NULL,
  num int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_jiaoyi (
  id int(11) NOT NULL,
  item1 text,
  state1 int(11) DEFAULT NULL,
  item2 text,
  state2 int(11) DEFAULT NULL,
  item3 text,
  state3 int(11) DEFAULT NULL,
  startime text,
  limtime text,
  nexttime text,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_jingshang (
  id int(11) NOT NULL,
  posid int(11) DEFAULT NULL,
  rennum int(11) DEFAULT NULL,
  startime text,
  sellgood text,
  jlgood text,
  jlother text,
  state int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_juese (
  id int(11) NOT NULL,
  goodid int(11) DEFAULT NULL,
  type int(11) DEFAULT NULL,
  lv int(11) DEFAULT NULL,
  pinzhi int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_laoli (
  id int(11) NOT NULL,
  renid int(11) DEFAULT NULL,
  startime text,
  work int(11) DEFAULT NULL,
  day int(11) DEFAULT NULL,
  fuzhai int(11) DEFAULT NULL,
  fuzhaiid int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_play (
  id int(11) NOT NULL,
  qian int(11) DEFAULT NULL,
  qianfz int(11) DEFAULT NULL,
  shengwang text,
  nongtian int(11) DEFAULT NULL,
  cangku int(11) DEFAULT NULL,
  shijian int(11) DEFAULT NULL,
  fangzi int(11) DEFAULT NULL,
  nongfu int(11) DEFAULT NULL,
  guanjia int(11) DEFAULT NULL,
  yahuan int(11) DEFAULT NULL,
  qiqie int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_qdmonth (
  id int(11) NOT NULL,
  jlgood int(11) DEFAULT NULL,
  jlnum int(11) DEFAULT NULL,
  state int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_renwu (
  id int(11) NOT NULL,
  rwid int(11) DEFAULT NULL,
  ing int(11) DEFAULT NULL,
  state int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_renwuzhu (
  id int(11) NOT NULL,
  rwid int(11) DEFAULT NULL,
  ing int(11) DEFAULT NULL,
  state int(11) DEFAULT NULL,
  startime text,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_shengchan (
  id int(11) NOT NULL,
  tdlock int(11) DEFAULT NULL,
  type int(11) DEFAULT NULL,
  timestar text,
  state int(11) DEFAULT NULL,
  timejian int(11) DEFAULT NULL,
  level int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_timesave (
  id int(11) NOT NULL,
  timevalue text,
  state int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_userinfo (
  id int(11) NOT NULL,
  userid int(11) DEFAULT NULL,
  username text,
  uuid text,
  regiter_time text,
  guaji_time text,
  nandu int(11) DEFAULT NULL,
  adsmatou int(11) DEFAULT NULL,
  adsspeed int(11) DEFAULT NULL,
  adsother int(11) DEFAULT NULL,
  play int(11) DEFAULT NULL,
  qu int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);

CREATE TABLE table_zhangmu (
  id int(11) NOT NULL,
  timeset text,
  cont text,
  type int(11) DEFAULT NULL,
  qian int(11) DEFAULT NULL,
  inout int(11) DEFAULT NULL,
  state int(11) DEFAULT NULL,
  md5 text,
  PRIMARY KEY (id)
);
