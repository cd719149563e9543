-- Printer set-up: one print scheme per printer, and the page set-up of every window that
-- prints a grid report.

CREATE TABLE 打印方案表 (
  ID AUTOINCREMENT NOT NULL,
  打印机名称 TEXT(255) NOT NULL,
  默认 BIT NOT NULL DEFAULT 0,
  顶边距 DOUBLE NOT NULL DEFAULT 10,
  左边距 DOUBLE NOT NULL DEFAULT 10,
  侧向 LONG DEFAULT 0,
  上 LONG DEFAULT 567,
  下 LONG DEFAULT 567,
  左 LONG DEFAULT 567,
  右 LONG DEFAULT 567,
  连续纸误差 DOUBLE NOT NULL DEFAULT 0,
  CONSTRAINT PK_打印方案表 PRIMARY KEY (ID),
  CONSTRAINT UQ_打印方案表_打印机名称 UNIQUE (打印机名称)
);

-- A row made with its key alone reads as 10 mm margins on A4 paper, portrait.
CREATE TABLE 页面设置 (
  所属窗体 TEXT(255) NOT NULL,
  横向 BIT NOT NULL DEFAULT 0,
  打印机 TEXT(255) DEFAULT '',
  上 DOUBLE NOT NULL DEFAULT 10,
  下 DOUBLE NOT NULL DEFAULT 10,
  左 DOUBLE NOT NULL DEFAULT 10,
  右 DOUBLE NOT NULL DEFAULT 10,
  纸张 LONG NOT NULL DEFAULT 9,
  页宽 LONG,
  页高 LONG,
  CONSTRAINT PK_页面设置 PRIMARY KEY (所属窗体)
);
