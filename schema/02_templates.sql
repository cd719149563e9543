-- Templates: the folders of the template library, one row per template, one row per element.
-- A template follows its folder, and the elements follow their template, when a folder or a
-- template is renamed or deleted.

CREATE TABLE 票据种类表 (
  票据种类 TEXT(255) NOT NULL,
  排序 LONG DEFAULT 0,
  CONSTRAINT PK_票据种类表 PRIMARY KEY (票据种类)
);

CREATE TABLE 票据模板表 (
  票据种类 TEXT(255) NOT NULL,
  票据模板名称 TEXT(255) NOT NULL,
  打印背景 BIT NOT NULL DEFAULT 0,
  缩放背景 LONG DEFAULT 100,
  文件路径 TEXT(255) DEFAULT '',
  嵌入 BIT NOT NULL DEFAULT -1,
  空白背景 BIT NOT NULL DEFAULT 0,
  背景颜色 LONG DEFAULT 16777215,
  页宽 DOUBLE DEFAULT 0,
  页高 DOUBLE DEFAULT 0,
  像素宽 LONG DEFAULT 0,
  像素高 LONG DEFAULT 0,
  右移 DOUBLE DEFAULT 0,
  下移 DOUBLE DEFAULT 0,
  侧向 BIT NOT NULL DEFAULT 0,
  打印机名称 TEXT(255) DEFAULT '',
  纸张大小 TEXT(255) DEFAULT '',
  进纸位置 TEXT(50) DEFAULT '',
  模板公式 MEMO DEFAULT '',
  模板代码 MEMO DEFAULT '',
  冻结列 LONG DEFAULT 0,
  行高 DOUBLE DEFAULT 20,
  模板版本 TEXT(10) DEFAULT '16',
  模板种类 TEXT(50) DEFAULT '',
  外来模板 BIT NOT NULL DEFAULT 0,
  -- The pictures lie last: SQLite stores a row's values in column order, and reading a column
  -- reads past every value stored before it (a scanned form is megabytes).
  模板图标 LONGBINARY,
  背景图片 LONGBINARY,
  CONSTRAINT PK_票据模板表 PRIMARY KEY (票据模板名称),
  CONSTRAINT FK_票据模板表_票据种类 FOREIGN KEY (票据种类) REFERENCES 票据种类表 (票据种类)
    ON UPDATE CASCADE ON DELETE CASCADE
);

-- The defaults are the values that a newly drawn element gets in every kind, so that a row
-- appended with only some of its columns named is a usable element.
CREATE TABLE 模板明细表 (
  模板明细ID AUTOINCREMENT NOT NULL,
  票据模板名称 TEXT(255) NOT NULL,
  控件名称 TEXT(255) NOT NULL,
  M控件类型 TEXT(50) NOT NULL,
  M左边距 LONG DEFAULT 0,
  M顶边距 LONG DEFAULT 0,
  M宽度 LONG DEFAULT 0,
  M高度 LONG DEFAULT 0,
  M字体 TEXT(255) DEFAULT 'Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9',
  M字体颜色 LONG DEFAULT 0,
  M边框颜色 LONG DEFAULT 14001492,
  M背景颜色 LONG DEFAULT 16777215,
  M焦点颜色 LONG DEFAULT 16777215,
  M显示边框 SHORT DEFAULT 1,
  M背景样式 SHORT DEFAULT 0,
  M预置数据 MEMO DEFAULT '',
  M加锁 SHORT DEFAULT 0,
  M只读 SHORT DEFAULT 0,
  M可见 SHORT DEFAULT 1,
  M启用 SHORT DEFAULT 1,
  M必填 SHORT DEFAULT 0,
  MT1 TEXT(255),
  MT2 TEXT(255),
  MT3 TEXT(255),
  MT4 TEXT(255),
  MT5 TEXT(255),
  MT6 TEXT(255),
  MT7 TEXT(255),
  MT8 MEMO,
  MT9 TEXT(255),
  MT10 TEXT(255),
  MT11 TEXT(255),
  MT12 TEXT(255),
  MT13 TEXT(255),
  MT14 MEMO,
  MT15 TEXT(255),
  MT16 TEXT(255),
  MT17 TEXT(255),
  MT18 TEXT(255),
  MT19 TEXT(255),
  MT20 TEXT(255),
  MImage LONGBINARY,
  Mmemo MEMO,
  p是否打印 SHORT DEFAULT 1,
  p文本控制 SHORT DEFAULT 0,
  p字体 TEXT(255) DEFAULT 'Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9',
  P字体颜色 LONG DEFAULT 0,
  p字符间隔 TEXT(255) DEFAULT '0',
  p文字方向 SHORT DEFAULT 0,
  p宽度 DOUBLE DEFAULT 0,
  p高度 DOUBLE DEFAULT 0,
  p顶边距 DOUBLE DEFAULT 0,
  p左边距 DOUBLE DEFAULT 0,
  关联表名 TEXT(255) DEFAULT '<无>',
  关联列名 TEXT(255) DEFAULT '<无>',
  默认分组 SHORT DEFAULT 1,
  分组 TEXT(255) DEFAULT '<无>',
  TAB LONG DEFAULT -1,
  ZOrder LONG DEFAULT -1,
  回车转下一控件 SHORT DEFAULT 0,
  新开票重置 SHORT DEFAULT 1,
  运行代码 MEMO DEFAULT '',
  显示 SHORT DEFAULT 1,
  列宽 LONG DEFAULT 100,
  排序 LONG DEFAULT 0,
  分类 BIT NOT NULL DEFAULT 0,
  CONSTRAINT PK_模板明细表 PRIMARY KEY (模板明细ID),
  CONSTRAINT FK_模板明细表_票据模板名称 FOREIGN KEY (票据模板名称) REFERENCES 票据模板表 (票据模板名称)
    ON UPDATE CASCADE ON DELETE CASCADE
);

CREATE INDEX IX_模板明细表_模板控件 ON 模板明细表 (票据模板名称, 控件名称);

-- The elements whose 打印字体 the designer chose to keep apart from their 字体 (a template made before
-- 字体 moved 打印字体 along shows one size and prints another): named on opening the template in the
-- designer, or at 保存, and answered 否. A row holds the element's two font texts as kept; an element
-- whose fonts differ and that has no row of those two fonts is named again.
CREATE TABLE 打印字体保留表 (
  票据模板名称 TEXT(255) NOT NULL,
  控件名称 TEXT(255) NOT NULL,
  字体 TEXT(255) NOT NULL,
  打印字体 TEXT(255) NOT NULL,
  CONSTRAINT PK_打印字体保留表 PRIMARY KEY (票据模板名称, 控件名称),
  CONSTRAINT FK_打印字体保留表_票据模板名称 FOREIGN KEY (票据模板名称) REFERENCES 票据模板表 (票据模板名称)
    ON UPDATE CASCADE ON DELETE CASCADE
);

-- The first folder of the template library, so that a new template has a folder to go into.
INSERT INTO 票据种类表 (票据种类, 排序) VALUES ('常用票据', 1);
