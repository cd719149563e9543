-- Stored bills and their surroundings: the layout of the bill-management columns, the saved
-- lookup and summary schemes, bill accounts, bill numbers given back, bill status colours,
-- linked-bill schemes and the catalogue of the user data tables.

CREATE TABLE 票据管理属性 (
  控件名称 TEXT(50) NOT NULL,
  显示 BIT NOT NULL DEFAULT -1,
  列宽 DOUBLE NOT NULL DEFAULT 60,
  排序 LONG NOT NULL DEFAULT 0,
  CONSTRAINT PK_票据管理属性 PRIMARY KEY (控件名称)
);

CREATE TABLE 多票联查 (
  ID AUTOINCREMENT NOT NULL,
  方案名称 TEXT(255) NOT NULL,
  票据模板名称 TEXT(255) DEFAULT '',
  列名 TEXT(255) DEFAULT '',
  控件名称ID LONG,
  CONSTRAINT PK_多票联查 PRIMARY KEY (ID)
);

CREATE TABLE 汇总方案 (
  所属窗体 TEXT(50) NOT NULL,
  票据模板名称 TEXT(255) DEFAULT '',
  方案名称 TEXT(255) NOT NULL,
  列名 TEXT(255) DEFAULT '',
  分组 SHORT NOT NULL DEFAULT 0,
  汇总类型 TEXT(10) DEFAULT ''
);

-- A bill account follows its template when the template is renamed and goes with it when
-- the template is deleted.
CREATE TABLE 票据账户 (
  票据模板名称 TEXT(255) NOT NULL,
  提醒日期 LONG NOT NULL DEFAULT 10,
  关联控件ID LONG,
  CONSTRAINT PK_票据账户 PRIMARY KEY (票据模板名称),
  CONSTRAINT FK_票据账户_票据模板名称 FOREIGN KEY (票据模板名称) REFERENCES 票据模板表 (票据模板名称)
    ON UPDATE CASCADE ON DELETE CASCADE
);

-- Six colour slots, read in the order in which they are stored: no key, so that no index
-- ever puts them into another order.
CREATE TABLE 状态属性 (
  状态名称 TEXT(50) NOT NULL,
  状态颜色 TEXT(20) NOT NULL DEFAULT '16777215'
);

-- A linked-bill scheme follows both of its templates when they are renamed and goes with
-- either of them when it is deleted.
CREATE TABLE 关联方案 (
  原票据 TEXT(255) NOT NULL,
  关联票据 TEXT(255) NOT NULL,
  原票据控件ID LONG,
  关联目的控件ID LONG,
  CONSTRAINT FK_关联方案_原票据 FOREIGN KEY (原票据) REFERENCES 票据模板表 (票据模板名称)
    ON UPDATE CASCADE ON DELETE CASCADE,
  CONSTRAINT FK_关联方案_关联票据 FOREIGN KEY (关联票据) REFERENCES 票据模板表 (票据模板名称)
    ON UPDATE CASCADE ON DELETE CASCADE
);

-- Bill numbers given back: the bill stored for a page that never reached the printer is
-- withdrawn and its number kept here, per template and numbered element, until a bill holds it
-- again; every bill entry on the set gives the lowest of them to the next bill it begins. The
-- rows follow their template when it is renamed and go with it when it is deleted.
CREATE TABLE 退回编号表 (
  票据模板名称 TEXT(255) NOT NULL,
  控件名称 TEXT(255) NOT NULL,
  编号 TEXT(255) NOT NULL,
  CONSTRAINT PK_退回编号表 PRIMARY KEY (票据模板名称, 控件名称, 编号),
  CONSTRAINT FK_退回编号表_票据模板名称 FOREIGN KEY (票据模板名称) REFERENCES 票据模板表 (票据模板名称)
    ON UPDATE CASCADE ON DELETE CASCADE
);

-- Bills stored for a page that has not reached the printer yet: a row is written in the save that
-- stores the bill for 打印 or 预览 and deleted once a page of the bill is taken by the print service
-- (or the bill is withdrawn). 状态 says how far the page went: 未送出 while it is composed (nothing
-- sent: a program that ended then, a power cut while the preview showed, leaves a bill whose number
-- is on no paper, and the next start withdraws it and gives its numbers back), 送出中 while a copy is
-- being handed to the print service and its answer is not back (the paper may have come out: the
-- next start asks the clerk). A row of an earlier version has none and is asked about too. 程序
-- names the program that claimed it (host, process id, start time, machine id and boot id: a row of
-- another machine is left to that machine); 认领时间 when (a row of another machine is named to
-- the clerk after a day).
CREATE TABLE 打印认领表 (
  票据模板名称 TEXT(255) NOT NULL,
  票据表 TEXT(255) NOT NULL,
  票据ID LONG NOT NULL,
  程序 TEXT(255) NOT NULL,
  状态 TEXT(20),
  认领时间 DATETIME,
  CONSTRAINT PK_打印认领表 PRIMARY KEY (票据表, 票据ID),
  CONSTRAINT FK_打印认领表_票据模板名称 FOREIGN KEY (票据模板名称) REFERENCES 票据模板表 (票据模板名称)
    ON UPDATE CASCADE ON DELETE CASCADE
);

CREATE TABLE 资料总表 (
  ID AUTOINCREMENT NOT NULL,
  表名 TEXT(255) NOT NULL,
  列名 TEXT(255) NOT NULL,
  显示 BIT NOT NULL DEFAULT -1,
  无重复 BIT NOT NULL DEFAULT 0,
  列宽 DOUBLE NOT NULL DEFAULT 100,
  排序 LONG NOT NULL DEFAULT 0,
  保护 BIT NOT NULL DEFAULT 0,
  表排序 LONG,
  分类 BIT NOT NULL DEFAULT 0,
  CONSTRAINT PK_资料总表 PRIMARY KEY (ID)
);

-- The five management columns, shown, in this order.
INSERT INTO 票据管理属性 (控件名称, 显示, 列宽, 排序) VALUES ('票据号码', -1, 100, 1);
INSERT INTO 票据管理属性 (控件名称, 显示, 列宽, 排序) VALUES ('出票', -1, 50, 2);
INSERT INTO 票据管理属性 (控件名称, 显示, 列宽, 排序) VALUES ('报销', -1, 50, 3);
INSERT INTO 票据管理属性 (控件名称, 显示, 列宽, 排序) VALUES ('核销', -1, 50, 4);
INSERT INTO 票据管理属性 (控件名称, 显示, 列宽, 排序) VALUES ('作废', -1, 50, 5);

-- Slot 1 is the background of every row, slots 2 to 5 the cells of the four marks; slot 6 is
-- kept and edited like the others.
INSERT INTO 状态属性 (状态名称, 状态颜色) VALUES ('默认背景', '16777215');
INSERT INTO 状态属性 (状态名称, 状态颜色) VALUES ('出票', '16445930');
INSERT INTO 状态属性 (状态名称, 状态颜色) VALUES ('报销', '14352383');
INSERT INTO 状态属性 (状态名称, 状态颜色) VALUES ('核销', '13103070');
INSERT INTO 状态属性 (状态名称, 状态颜色) VALUES ('作废', '13752282');
INSERT INTO 状态属性 (状态名称, 状态颜色) VALUES ('备用', '12307451');
