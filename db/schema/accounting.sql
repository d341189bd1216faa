-- Chart of accounts, journal entries, accounting periods, sub-journals,
-- default tax accounts, exchange rates and cost centres.
-- An account code is a run of digits whose length tells its level: the six
-- level widths are the configuration keys DIGITOS_CAPITULO .. DIGITOS_SUBCUENTA.

CREATE TABLE MA_CUENTAS (
  Codigo                   VARCHAR(15)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  CodigoOpcional           VARCHAR(15)   COLLATE NOCASE,
  Descripcion              VARCHAR(100)  COLLATE NOCASE,
  Titulo                   BIT DEFAULT 0,
  MedioDePago              VARCHAR(2)    COLLATE NOCASE,
  TipoVista                VARCHAR(2)    COLLATE NOCASE,
  CC_DIST                  VARCHAR(4)    COLLATE NOCASE
);
CREATE INDEX IX_MA_CUENTAS_OPCIONAL ON MA_CUENTAS (CodigoOpcional);

-- Additional data of an account: the customer's or supplier's tax number (CUIT),
-- VAT condition code (IVA), fiscal address and contact. The address columns
-- carry names of their own because document statements join this table and
-- name the document's address columns (CODIGOPOSTAL, ...) without a prefix.
CREATE TABLE MA_CUENTASADIC (
  CODIGO                   VARCHAR(15)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  TipoCuenta               VARCHAR(1)    COLLATE NOCASE,
  CUIT                     VARCHAR(13)   COLLATE NOCASE,
  IVA                      SMALLINT,
  DomicilioFiscal          VARCHAR(100)  COLLATE NOCASE,
  LocalidadFiscal          VARCHAR(60)   COLLATE NOCASE,
  ProvinciaFiscal          VARCHAR(60)   COLLATE NOCASE,
  CodigoPostalFiscal       VARCHAR(10)   COLLATE NOCASE,
  Telefonos                VARCHAR(50)   COLLATE NOCASE,
  Contacto                 VARCHAR(100)  COLLATE NOCASE,
  Mail                     VARCHAR(100)  COLLATE NOCASE
);

-- Accounts allowed to a group of users or to one user; an account without rows
-- is open to everybody.
CREATE TABLE MA_CUENTAS_USUARIOS (
  Cuenta                   VARCHAR(15)   COLLATE NOCASE NOT NULL,
  GrupoUser                VARCHAR(50)   COLLATE NOCASE NOT NULL,
  PRIMARY KEY (Cuenta, GrupoUser)
);

-- Customers and suppliers for pick lists.
CREATE VIEW VT_CLIENTES AS
  SELECT c.Codigo AS CODIGO, c.Descripcion AS RAZON_SOCIAL, a.Contacto AS CONTACTO, a.CUIT AS CUIT
  FROM MA_CUENTAS c JOIN MA_CUENTASADIC a ON a.CODIGO = c.Codigo WHERE a.TipoCuenta = 'C';
CREATE VIEW VT_PROVEEDORES AS
  SELECT c.Codigo AS CODIGO, c.Descripcion AS RAZON_SOCIAL, a.Contacto AS CONTACTO, a.CUIT AS CUIT
  FROM MA_CUENTAS c JOIN MA_CUENTASADIC a ON a.CODIGO = c.Codigo WHERE a.TipoCuenta = 'P';

-- Journal-entry lines. Entry numbers count within an operating month, period and
-- registration type (sub-journal); every line carries the document identity.
CREATE TABLE MV_ASIENTOS (
  Cuenta                   VARCHAR(15)   COLLATE NOCASE,
  Secuencia                INTEGER,
  Mes_Operativo            SMALLINT,
  [Numero Asiento]         INTEGER,
  Fecha                    DATETIME,
  FechaSubDiario           DATETIME,
  Detalle                  VARCHAR(255)  COLLATE NOCASE,
  TC                       VARCHAR(4)    COLLATE NOCASE,
  SUCURSAL                 VARCHAR(4)    COLLATE NOCASE,
  NUMERO                   VARCHAR(8)    COLLATE NOCASE,
  LETRA                    VARCHAR(4)    COLLATE NOCASE,
  PERIODO                  INTEGER,
  Tipo_Reg                 VARCHAR(4)    COLLATE NOCASE,
  [DEBE-HABER]             VARCHAR(1)    COLLATE NOCASE,
  FechaHora_Grabacion      DATETIME,
  USUARIO_LOGEADO          VARCHAR(50)   COLLATE NOCASE,
  Importe                  MONEY DEFAULT 0,
  Moneda                   VARCHAR(4)    COLLATE NOCASE,
  Cotizacion               MONEY DEFAULT 1,
  CABImporte               MONEY,
  CABCuenta                VARCHAR(15)   COLLATE NOCASE,
  CABNombre                VARCHAR(100)  COLLATE NOCASE,
  Unegocio                 VARCHAR(4)    COLLATE NOCASE,
  IdCajas                  VARCHAR(4)    COLLATE NOCASE,
  TC_ORIGEN                VARCHAR(4)    COLLATE NOCASE,
  CPTE_ORIGEN              VARCHAR(13)   COLLATE NOCASE,
  Estado                   SMALLINT,
  Conciliado               BIT DEFAULT 0,
  NroComprobanteBancario   VARCHAR(20)   COLLATE NOCASE,
  IdBanco                  VARCHAR(4)    COLLATE NOCASE,
  TJ_Cuotas                SMALLINT,
  Vencimiento              DATETIME
);
CREATE INDEX IX_MV_ASIENTOS_CPTE ON MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA);
CREATE INDEX IX_MV_ASIENTOS_NUMERO ON MV_ASIENTOS (PERIODO, Mes_Operativo, Tipo_Reg, [Numero Asiento]);

-- Cost-centre split of journal-entry lines.
CREATE TABLE MV_ASIENTOSCCOSTO (
  PERIODO                  INTEGER,
  [NUMERO ASIENTO]         INTEGER,
  [DEBE-HABER]             VARCHAR(1)    COLLATE NOCASE,
  Tipo_Reg                 VARCHAR(4)    COLLATE NOCASE,
  Moneda                   VARCHAR(4)    COLLATE NOCASE,
  Fecha                    DATETIME,
  MES_OPERATIVO            SMALLINT,
  CUENTA                   VARCHAR(15)   COLLATE NOCASE,
  SECUENCIA                INTEGER,
  CCosto                   VARCHAR(4)    COLLATE NOCASE,
  Porcentaje               FLOAT,
  Importe                  MONEY
);
CREATE INDEX IX_MV_ASIENTOSCCOSTO_NUMERO ON MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, Tipo_Reg, [NUMERO ASIENTO]);

-- Accounting periods ("ejercicios").
CREATE TABLE MV_EJERCICIOS (
  Periodo                  INTEGER NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE,
  [FECHA DESDE]            DATETIME,
  [FECHA HASTA]            DATETIME
);

CREATE TABLE MA_SUBDIARIOS (
  CODIGO                   VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  DESCRIPCION              VARCHAR(100)  COLLATE NOCASE
);

-- Sub-journal (registration type) of each document kind.
CREATE TABLE MA_SUBDIARIOSCOMPROBANTES (
  TC                       VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Subdiario                VARCHAR(4)    COLLATE NOCASE
);

-- One row of default tax accounts: purchases (CFI_, C_CFI_), receipts (CB_)
-- and payment orders (PG_).
CREATE TABLE TA_CUENTASIVA (
  CFI_IVARI                VARCHAR(15)   COLLATE NOCASE,
  CFI_IVARI1               VARCHAR(15)   COLLATE NOCASE,
  CFI_IVARI2               VARCHAR(15)   COLLATE NOCASE,
  CFI_IVARI3               VARCHAR(15)   COLLATE NOCASE,
  C_CFI_PERCIVA            VARCHAR(15)   COLLATE NOCASE,
  C_CFI_PERCIB             VARCHAR(15)   COLLATE NOCASE,
  C_CFI_PERCGAN            VARCHAR(15)   COLLATE NOCASE,
  C_CFI_IMPINT             VARCHAR(15)   COLLATE NOCASE,
  C_CFI_DESCUENTO          VARCHAR(15)   COLLATE NOCASE,
  CFI_RETPERC              VARCHAR(15)   COLLATE NOCASE,
  CFI_RETIGAN              VARCHAR(15)   COLLATE NOCASE,
  CFI_RETIBTOS             VARCHAR(15)   COLLATE NOCASE,
  CB_RETIVA                VARCHAR(15)   COLLATE NOCASE,
  CB_RETGAN                VARCHAR(15)   COLLATE NOCASE,
  CB_RETIB                 VARCHAR(15)   COLLATE NOCASE,
  CB_DESCUENTO             VARCHAR(15)   COLLATE NOCASE,
  PG_RETIVA                VARCHAR(15)   COLLATE NOCASE,
  PG_RETGAN                VARCHAR(15)   COLLATE NOCASE,
  PG_RETIB                 VARCHAR(15)   COLLATE NOCASE,
  PG_DESCUENTO             VARCHAR(15)   COLLATE NOCASE
);

-- Accounting inputs of purchases per purchase reason and VAT condition.
CREATE TABLE V_TA_INPUT_COMPRAS (
  IDMOTIVOCPRA             VARCHAR(4)    COLLATE NOCASE NOT NULL,
  CONDIVA                  VARCHAR(4)    COLLATE NOCASE NOT NULL,
  CFI_IVARI                VARCHAR(15)   COLLATE NOCASE,
  CFI_IVARNI               VARCHAR(15)   COLLATE NOCASE,
  C_CFI_PERCIVA            VARCHAR(15)   COLLATE NOCASE,
  C_CFI_PERCIB             VARCHAR(15)   COLLATE NOCASE,
  C_CFI_PERCGAN            VARCHAR(15)   COLLATE NOCASE,
  C_CFI_IMPINT             VARCHAR(15)   COLLATE NOCASE,
  C_CFI_IMPITC             VARCHAR(15)   COLLATE NOCASE,
  C_CFI_DESCUENTO          VARCHAR(15)   COLLATE NOCASE,
  PRIMARY KEY (IDMOTIVOCPRA, CONDIVA)
);

-- Accounting inputs of sales per sales reason.
CREATE TABLE V_TA_INPUT_VENTAS (
  IdMotivoVta              VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  COSTO_MERCADERIA         VARCHAR(15)   COLLATE NOCASE
);

-- Exchange rates: one row per rate entry, one column per currency code.
CREATE TABLE TA_COTIZACION (
  ID                       INTEGER PRIMARY KEY AUTOINCREMENT,
  Fecha_Hora               DATETIME,
  Moneda1                  MONEY,
  Moneda2                  MONEY,
  Moneda3                  MONEY,
  Moneda4                  MONEY,
  Moneda5                  MONEY
);
CREATE INDEX IX_TA_COTIZACION_FECHA ON TA_COTIZACION (Fecha_Hora);

CREATE TABLE TA_MONEDAS (
  Codigo                   VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(50)   COLLATE NOCASE,
  Simbolo                  VARCHAR(5)    COLLATE NOCASE
);

-- Card instalment plans of a card account.
CREATE TABLE TA_MONEDAS_BILLETE (
  Cuenta                   VARCHAR(15)   COLLATE NOCASE NOT NULL,
  Denominacion             SMALLINT NOT NULL,
  Recargo                  FLOAT DEFAULT 0,
  PRIMARY KEY (Cuenta, Denominacion)
);

-- Cost centres and the distributions of accounts among them.
CREATE TABLE TA_CCOSTO (
  Codigo                   VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE,
  Titulo                   BIT DEFAULT 0
);

CREATE TABLE MA_CUENTAS_CCDIST (
  CODIGO                   VARCHAR(4)    COLLATE NOCASE NOT NULL,
  NOMBRE                   VARCHAR(100)  COLLATE NOCASE,
  CONCEPTO                 VARCHAR(100)  COLLATE NOCASE,
  CCosto                   VARCHAR(4)    COLLATE NOCASE NOT NULL,
  Porcentaje               FLOAT,
  PIDECONFIRMACION         BIT DEFAULT 0,
  PRIMARY KEY (CODIGO, CCosto)
);

CREATE TABLE MA_CUENTASCCOSTO (
  CODIGO                   VARCHAR(15)   COLLATE NOCASE NOT NULL,
  CCosto                   VARCHAR(4)    COLLATE NOCASE NOT NULL,
  Porcentaje               FLOAT,
  Pideconfirmacion         BIT DEFAULT 0,
  PRIMARY KEY (CODIGO, CCosto)
);

CREATE TABLE MA_CUENTASCCOSTO_UNEG (
  CODIGO                   VARCHAR(15)   COLLATE NOCASE NOT NULL,
  UNEGOCIO                 VARCHAR(4)    COLLATE NOCASE NOT NULL,
  CCosto                   VARCHAR(4)    COLLATE NOCASE NOT NULL,
  Porcentaje               FLOAT,
  Pideconfirmacion         BIT DEFAULT 0,
  PRIMARY KEY (CODIGO, UNEGOCIO, CCosto)
);

-- Real charges applied, by account.
CREATE TABLE V_MV_CARGOSAPLICADOS (
  CUENTA                   VARCHAR(15)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  SALDO                    MONEY DEFAULT 0
);
