-- Configuration, users, menu tasks, access log, batch errors and logins.
-- Text columns carry COLLATE NOCASE: the data-access component replaces that
-- collation on its connection by one that folds case (accented letters too)
-- and ignores trailing blanks, as the suite's server compares text.

CREATE TABLE TA_CONFIGURACION (
  Grupo            VARCHAR(50)   COLLATE NOCASE,
  Clave            VARCHAR(100)  COLLATE NOCASE NOT NULL PRIMARY KEY,
  Valor            VARCHAR(1000) COLLATE NOCASE,
  ValorAux         VARCHAR(1000) COLLATE NOCASE,
  PoliticaNegocio  BIT DEFAULT 0
);

CREATE TABLE TA_USUARIOS (
  Nombre           VARCHAR(50)  COLLATE NOCASE NOT NULL PRIMARY KEY,
  ID               VARCHAR(20)  COLLATE NOCASE UNIQUE,
  NombreCompleto   VARCHAR(100) COLLATE NOCASE,
  Grupo            VARCHAR(50)  COLLATE NOCASE,
  AdminCentral     BIT DEFAULT 0,
  UNegocio         VARCHAR(4)   COLLATE NOCASE,
  VerProforma      BIT DEFAULT 0,
  Email_Usuario    VARCHAR(100) COLLATE NOCASE,
  SucOT            VARCHAR(4)   COLLATE NOCASE,
  LetOT            VARCHAR(1)   COLLATE NOCASE,
  IdCaja           VARCHAR(4)   COLLATE NOCASE,
  Activo           BIT DEFAULT 1
);

CREATE TABLE TA_MENU (
  Clave            VARCHAR(20)  COLLATE NOCASE NOT NULL PRIMARY KEY,
  Nombre           VARCHAR(100) COLLATE NOCASE,
  Proceso          VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE TA_TAREAS (
  Usuario          VARCHAR(50)  COLLATE NOCASE NOT NULL,
  Tarea            VARCHAR(20)  COLLATE NOCASE NOT NULL,
  PRIMARY KEY (Usuario, Tarea)
);

CREATE TABLE Control_Acceso (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  Maquina          VARCHAR(100) COLLATE NOCASE,
  Usuario          VARCHAR(50)  COLLATE NOCASE,
  Formulario       VARCHAR(100) COLLATE NOCASE,
  Tarea            VARCHAR(100) COLLATE NOCASE,
  Ingreso          DATETIME,
  NombreUsuario    VARCHAR(50)  COLLATE NOCASE,
  EGRESO           DATETIME
);

CREATE TABLE AUX_ERR (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  Proceso          VARCHAR(100) COLLATE NOCASE,
  fecha            DATETIME,
  Error            INTEGER,
  Descripcion      VARCHAR(250) COLLATE NOCASE,
  SQL              TEXT         COLLATE NOCASE,
  PC               VARCHAR(100) COLLATE NOCASE,
  Usuario          VARCHAR(50)  COLLATE NOCASE
);

-- Logins of the embedded database: salted password hashes, never passwords.
CREATE TABLE LOGIN_USUARIOS (
  USUARIO          VARCHAR(50)  COLLATE NOCASE NOT NULL PRIMARY KEY,
  HASH             VARCHAR(255) NOT NULL
);

-- Supervisor authorisation requests, one per document, article and motive.
CREATE TABLE MA_CLAVEPIN (
  FECHASOLICITUD   DATETIME,
  HORASOLICITUD    VARCHAR(5)   COLLATE NOCASE,
  TC               VARCHAR(4)   COLLATE NOCASE NOT NULL,
  IDCOMPROBANTE    VARCHAR(13)  COLLATE NOCASE NOT NULL,
  IDARTICULO       VARCHAR(25)  COLLATE NOCASE NOT NULL,
  MOTIVO           VARCHAR(50)  COLLATE NOCASE NOT NULL,
  Mensaje_1        VARCHAR(255) COLLATE NOCASE,
  Autorizado       BIT DEFAULT 0,
  Usuario          VARCHAR(50)  COLLATE NOCASE,
  FECHA            DATETIME,
  HORA             VARCHAR(5)   COLLATE NOCASE,
  MENSAJE_2        VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO)
);
