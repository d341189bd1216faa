-- Printer settings, report files and the per-station print work tables from
-- which the report engine prints documents and receipts.

-- Printer, copies, lines and destination per document kind, letter and station
-- (USUARIO NULL: the row for every station).
CREATE TABLE TA_CONFIG_IMP_CPTE (
  TC                       VARCHAR(4)    COLLATE NOCASE NOT NULL,
  LETRA                    VARCHAR(1)    COLLATE NOCASE NOT NULL,
  USUARIO                  VARCHAR(255)  COLLATE NOCASE,
  Impresora                VARCHAR(255)  COLLATE NOCASE,
  CantCopias               VARCHAR(10)   COLLATE NOCASE,
  CantLineas               VARCHAR(10)   COLLATE NOCASE,
  DestinoDefault           VARCHAR(50)   COLLATE NOCASE
);
CREATE UNIQUE INDEX UX_TA_CONFIG_IMP_CPTE ON TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO);

-- Report files by report name (or per-station name), for up to four copies.
CREATE TABLE TA_REPORTES (
  NOMBRE                   VARCHAR(255)  COLLATE NOCASE NOT NULL PRIMARY KEY,
  Archivo                  VARCHAR(255)  COLLATE NOCASE,
  Archivo2                 VARCHAR(255)  COLLATE NOCASE,
  Archivo3                 VARCHAR(255)  COLLATE NOCASE,
  Archivo4                 VARCHAR(255)  COLLATE NOCASE
);

-- Print rows of documents and receipts, one set per station (Usuario). The
-- columns after ID stand in the order in which the receipt rows are copied
-- by position.
CREATE TABLE AUX_MV_CPTE (
  ID                       INTEGER PRIMARY KEY AUTOINCREMENT,
  TC                       VARCHAR(4)    COLLATE NOCASE,
  Usuario                  VARCHAR(255)  COLLATE NOCASE,
  Tipo                     VARCHAR(2)    COLLATE NOCASE,
  Seccion                  VARCHAR(2000) COLLATE NOCASE,
  IdComprobante            VARCHAR(13)   COLLATE NOCASE,
  IdComplemento            INTEGER,
  Columna1                 VARCHAR(1000) COLLATE NOCASE,
  Columna2                 VARCHAR(1000) COLLATE NOCASE,
  Columna3                 VARCHAR(1000) COLLATE NOCASE,
  Columna4                 VARCHAR(1000) COLLATE NOCASE,
  Columna5                 VARCHAR(1000) COLLATE NOCASE,
  Columna6                 VARCHAR(1000) COLLATE NOCASE,
  Columna7                 VARCHAR(1000) COLLATE NOCASE,
  Columna8                 VARCHAR(1000) COLLATE NOCASE,
  Encabezado               VARCHAR(4000) COLLATE NOCASE,
  PieDePagina              VARCHAR(4000) COLLATE NOCASE,
  Columna9                 VARCHAR(1000) COLLATE NOCASE,
  Columna10                VARCHAR(1000) COLLATE NOCASE,
  Columna11                VARCHAR(1000) COLLATE NOCASE,
  Columna12                VARCHAR(1000) COLLATE NOCASE,
  Columna13                VARCHAR(1000) COLLATE NOCASE,
  Columna14                VARCHAR(1000) COLLATE NOCASE,
  Columna15                VARCHAR(1000) COLLATE NOCASE,
  Columna16                VARCHAR(1000) COLLATE NOCASE,
  Columna17                VARCHAR(1000) COLLATE NOCASE,
  IMPORTEENLETRAS          VARCHAR(1000) COLLATE NOCASE,
  CANTIDAD_ORIGEN          DECIMAL(18,4),
  IDARTICULO               VARCHAR(25)   COLLATE NOCASE
);
CREATE INDEX IX_AUX_MV_CPTE_USUARIO ON AUX_MV_CPTE (Usuario, TC, IdComprobante);

-- Fiscal QR block of an electronic document, one row per document.
CREATE TABLE AUX_MV_CPTEQR (
  Usuario                  VARCHAR(255)  COLLATE NOCASE,
  TC                       VARCHAR(4)    COLLATE NOCASE,
  IdComprobante            VARCHAR(13)   COLLATE NOCASE,
  muestra_logo             VARCHAR(2)    COLLATE NOCASE,
  QR_AFIP                  BLOB,
  IMG_AFIP                 BLOB,
  LOGO_EMPRESA             BLOB
);

-- Log of the e-mails sent or refused.
CREATE TABLE V_MA_EMAILMOV (
  ID                       INTEGER PRIMARY KEY AUTOINCREMENT,
  De                       VARCHAR(255)  COLLATE NOCASE,
  Para                     VARCHAR(1000) COLLATE NOCASE,
  Asunto                   VARCHAR(255)  COLLATE NOCASE,
  Mensaje                  TEXT          COLLATE NOCASE,
  Adjunto                  VARCHAR(1000) COLLATE NOCASE,
  CodigoActivador          VARCHAR(50)   COLLATE NOCASE,
  FechaHora                DATETIME,
  Usuario                  VARCHAR(50)   COLLATE NOCASE,
  TC                       VARCHAR(4)    COLLATE NOCASE,
  IdComprobante            VARCHAR(13)   COLLATE NOCASE,
  Status                   VARCHAR(1000) COLLATE NOCASE,
  Cuenta                   VARCHAR(15)   COLLATE NOCASE,
  CuentaEmail              VARCHAR(100)  COLLATE NOCASE,
  Tipo                     VARCHAR(1)    COLLATE NOCASE,
  uidl                     VARCHAR(100)  COLLATE NOCASE,
  contestadopor            VARCHAR(50)   COLLATE NOCASE
);

-- Row classes of the mailed pages' style sheet.
CREATE TABLE TA_CLASIFICACIONES (
  Codigo                   VARCHAR(10)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE,
  Color                    INTEGER
);
