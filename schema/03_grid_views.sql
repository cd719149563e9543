-- What the shared grid dialogs keep: the stored sort orders of the stored-bill grids and of
-- the data tables, and the saved filter schemes.

CREATE TABLE 查询排序 (
  ID AUTOINCREMENT NOT NULL,
  票据模板名称 TEXT(255) NOT NULL,
  控件名称ID LONG,
  排序 TEXT(4) NOT NULL DEFAULT 'ASC',
  CONSTRAINT PK_查询排序 PRIMARY KEY (ID)
);

CREATE TABLE 资料排序 (
  ID AUTOINCREMENT NOT NULL,
  表名 TEXT(255) NOT NULL,
  列名ID LONG,
  排序 TEXT(4) NOT NULL DEFAULT 'ASC',
  CONSTRAINT PK_资料排序 PRIMARY KEY (ID)
);

-- ID keeps the rows of a scheme in the order they were saved.
CREATE TABLE 过滤方案 (
  ID AUTOINCREMENT NOT NULL,
  所属窗体 TEXT(255) NOT NULL,
  方案名称 TEXT(255) NOT NULL,
  关联 TEXT(10) DEFAULT '',
  内容 TEXT(255) DEFAULT '',
  比较关系 TEXT(50) DEFAULT '',
  比较值 TEXT(255) DEFAULT '',
  CONSTRAINT PK_过滤方案 PRIMARY KEY (ID)
);
