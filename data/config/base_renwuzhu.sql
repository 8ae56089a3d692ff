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

INSERT INTO base_renwuzhu VALUES (1101, 0, 'jj', 0, 1, '9996,1000;', '修建石桥', '在河上修建一座[石桥]');
