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

INSERT INTO base_jingshang VALUES (101, '宾州', 0, 0, 1200, 120, 1, 50, '1111,150', '5005,80', '河北小州，盛产大豆。');
