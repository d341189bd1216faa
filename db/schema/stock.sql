-- Stock movements, balances by lot, serial, unit and position, deposits,
-- stock reasons, unit equivalences, bills of materials and import dispatches.
-- Article codes are 25 characters and unit, deposit and reason codes 4, all
-- blank-filled as the suite writes them.

-- One row per line item of a stock movement (TC + IDCOMPROBANTE + IDCOMPLEMENTO
-- name the movement; SECUENCIA 1 is its first row).
CREATE TABLE V_MV_STOCK (
  TC                       VARCHAR(4)    COLLATE NOCASE NOT NULL,
  IdComprobante            VARCHAR(13)   COLLATE NOCASE NOT NULL,
  IdComplemento            INTEGER DEFAULT 0,
  Secuencia                INTEGER,
  Fecha                    DATETIME,
  IdCaja                   VARCHAR(4)    COLLATE NOCASE,
  IdDeposito               VARCHAR(4)    COLLATE NOCASE,
  IDDEPOSITO_DESTINO       VARCHAR(4)    COLLATE NOCASE,
  IdPosicion               VARCHAR(15)   COLLATE NOCASE,
  IdArticulo               VARCHAR(25)   COLLATE NOCASE,
  Descripcion              VARCHAR(255)  COLLATE NOCASE,
  NroLote                  VARCHAR(25)   COLLATE NOCASE,
  ControladoPor            VARCHAR(50)   COLLATE NOCASE,
  IdOrigen                 VARCHAR(4)    COLLATE NOCASE,
  NroSerie                 VARCHAR(25)   COLLATE NOCASE,
  IdUnidad                 VARCHAR(4)    COLLATE NOCASE,
  Cantidad                 DECIMAL(18,4) DEFAULT 0,
  CantidadUD               DECIMAL(18,4),
  IdUnidadBase             VARCHAR(4)    COLLATE NOCASE,
  CuentaProveedor          VARCHAR(15)   COLLATE NOCASE,
  IdMotivoStock            VARCHAR(4)    COLLATE NOCASE,
  PrecioVenta              MONEY,
  Importe_S_Iva            MONEY,
  Costo                    MONEY,
  Impuestos                MONEY,
  DtoItem                  FLOAT,
  Tc_Origen                VARCHAR(4)    COLLATE NOCASE,
  IdComprobante_Origen     VARCHAR(16)   COLLATE NOCASE,
  Id_Origen                VARCHAR(20)   COLLATE NOCASE,
  IVARI                    MONEY,
  IVARNI                   MONEY,
  IdTecnico                VARCHAR(4)    COLLATE NOCASE,
  EQUIV_UDBASE             DECIMAL(18,4),
  IDINSERT                 INTEGER,
  IDCOMPULSA               INTEGER,
  Oferta                   INTEGER,
  IdVendedor               VARCHAR(4)    COLLATE NOCASE,
  Importe_Ud               MONEY,
  Ud_Pr                    VARCHAR(4)    COLLATE NOCASE,
  UNEGOCIO                 VARCHAR(4)    COLLATE NOCASE,
  ARTMONEDA                VARCHAR(4)    COLLATE NOCASE,
  ARTCOTIZACION            MONEY,
  EnComodato               BIT DEFAULT 0,
  CANT_BL                  DECIMAL(18,4),
  CANT_KG                  DECIMAL(18,4),
  CANT_M3                  DECIMAL(18,4),
  Anulado                  BIT DEFAULT 0
);
CREATE INDEX IX_V_MV_STOCK_CPTE ON V_MV_STOCK (TC, IdComprobante);
CREATE INDEX IX_V_MV_STOCK_ORIGEN ON V_MV_STOCK (Tc_Origen, IdComprobante_Origen);

CREATE TABLE STK_SERIES_Y_LOTES (
  IDARTICULO               VARCHAR(25)   COLLATE NOCASE NOT NULL,
  IdDeposito               VARCHAR(4)    COLLATE NOCASE NOT NULL,
  NroLote                  VARCHAR(25)   COLLATE NOCASE,
  NroSerie                 VARCHAR(25)   COLLATE NOCASE,
  IdPosicion               VARCHAR(15)   COLLATE NOCASE,
  CANTIDAD                 DECIMAL(18,4) DEFAULT 0
);
CREATE INDEX IX_STK_SERIES_Y_LOTES_ART ON STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito);

CREATE TABLE STK_SALDOS_UNIDADES (
  IDARTICULO               VARCHAR(25)   COLLATE NOCASE NOT NULL,
  EQUIVALENCIA             VARCHAR(4)    COLLATE NOCASE NOT NULL,
  IDDEPOSITO               VARCHAR(4)    COLLATE NOCASE NOT NULL,
  STOCK                    DECIMAL(18,4) DEFAULT 0,
  PRIMARY KEY (IDARTICULO, EQUIVALENCIA, IDDEPOSITO)
);

CREATE TABLE STK_STOCK_UDKG (
  IDARTICULO               VARCHAR(25)   COLLATE NOCASE NOT NULL,
  IDDEPOSITO               VARCHAR(4)    COLLATE NOCASE NOT NULL,
  CantidadUd               DECIMAL(18,4) DEFAULT 0,
  PRIMARY KEY (IDARTICULO, IDDEPOSITO)
);

-- Balances by storage position.
CREATE TABLE AC_SALDOSLAYOUT (
  IDDEPOSITO               VARCHAR(4)    COLLATE NOCASE NOT NULL,
  IDPOSICION               VARCHAR(15)   COLLATE NOCASE,
  NROLOTE                  VARCHAR(25)   COLLATE NOCASE,
  IDARTICULO               VARCHAR(25)   COLLATE NOCASE NOT NULL,
  IDUNIDADBASE             VARCHAR(4)    COLLATE NOCASE,
  SALDO                    DECIMAL(18,4) DEFAULT 0
);

CREATE TABLE MA_POSICIONES (
  IDDEPOSITO               VARCHAR(4)    COLLATE NOCASE NOT NULL,
  IDPOSICION               VARCHAR(15)   COLLATE NOCASE NOT NULL,
  ORDENINGRESO             INTEGER,
  PRIMARY KEY (IDDEPOSITO, IDPOSICION)
);

-- Unit equivalences: one IDUNIDAD equals Coeficiente units of IDUNIDAD_EQUIV.
CREATE TABLE S_TA_EQUIV (
  IdArticulo               VARCHAR(25)   COLLATE NOCASE NOT NULL,
  IDUNIDAD                 VARCHAR(4)    COLLATE NOCASE NOT NULL,
  IDUNIDAD_EQUIV           VARCHAR(4)    COLLATE NOCASE NOT NULL,
  Coeficiente              FLOAT,
  PRIMARY KEY (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV)
);

-- Bills of materials.
CREATE TABLE V_MA_INSUMOS (
  IDARTICULO               VARCHAR(25)   COLLATE NOCASE NOT NULL,
  IdArticuloInsumo         VARCHAR(25)   COLLATE NOCASE NOT NULL,
  IdUnidadInsumo           VARCHAR(4)    COLLATE NOCASE,
  Cantidad                 DECIMAL(18,4),
  PRIMARY KEY (IDARTICULO, IdArticuloInsumo)
);

-- Import dispatches by lot.
CREATE TABLE STK_DESPACHOS (
  NroLote                  VARCHAR(25)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  ControladoPor            VARCHAR(50)   COLLATE NOCASE,
  Descripcion              VARCHAR(100)  COLLATE NOCASE,
  IdOrigen                 VARCHAR(4)    COLLATE NOCASE
);

CREATE TABLE V_TA_DEPOSITO (
  IdDeposito               VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE V_TA_MOTIVOSTOCK (
  IdMotivoStock            VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE,
  CuentaContable           VARCHAR(15)   COLLATE NOCASE
);
