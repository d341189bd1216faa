-- Receipts and payment orders: banks, cheques in portfolio and issued,
-- cheque books, perceptions and withholdings. Receipts ("CB") and payment
-- orders ("PG") themselves are documents of documents.sql; their payment
-- means are the lines of their journal entry in MV_ASIENTOS.

-- Bank codes are blank-filled to 4 characters as the suite writes them.
CREATE TABLE V_TA_BANCOS (
  IdBanco                  VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

-- Third-party cheques held in portfolio. Cheques of different drawers can
-- share a bank and a number, so the pair is no key.
CREATE TABLE V_ChequesEnCartera (
  IdBanco                  VARCHAR(4)    COLLATE NOCASE NOT NULL,
  NroComprobanteBancario   VARCHAR(20)   COLLATE NOCASE NOT NULL,
  Importe                  MONEY DEFAULT 0,
  Vencimiento              DATETIME,
  Clearing                 SMALLINT,
  Cuenta                   VARCHAR(15)   COLLATE NOCASE,
  CuentaOrigen             VARCHAR(15)   COLLATE NOCASE,
  ChPropio                 BIT DEFAULT 0
);
CREATE INDEX IX_V_ChequesEnCartera_NUMERO ON V_ChequesEnCartera (IdBanco, NroComprobanteBancario);

-- Own cheques already issued.
CREATE TABLE V_ChequesFirmados (
  CUENTA                   VARCHAR(15)   COLLATE NOCASE NOT NULL,
  NroComprobanteBancario   VARCHAR(20)   COLLATE NOCASE NOT NULL,
  Importe                  MONEY,
  Vencimiento              DATETIME,
  PRIMARY KEY (CUENTA, NroComprobanteBancario)
);

-- Cheque books: enabled number ranges per bank and series, with the bank's
-- accounts for current and deferred cheques.
CREATE TABLE V_TA_CTRL_CHEQUERAS (
  IdBanco                  VARCHAR(4)    COLLATE NOCASE NOT NULL,
  SERIE                    VARCHAR(10)   COLLATE NOCASE NOT NULL,
  Numero_Desde             INTEGER NOT NULL,
  Numero_Hasta             INTEGER,
  CuentaBanco              VARCHAR(15)   COLLATE NOCASE,
  CuentaBancoDiferido      VARCHAR(15)   COLLATE NOCASE,
  PRIMARY KEY (IdBanco, SERIE, Numero_Desde)
);

-- Perceptions; the code is 4 characters blank-filled.
CREATE TABLE V_TA_PERCEPCION (
  IdPercepcion             VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE,
  Percepcion               FLOAT DEFAULT 0,
  MinimoNoImponible        VARCHAR(20)   COLLATE NOCASE
);

CREATE TABLE V_TA_RETENCIONES (
  IdRetencion              VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);
