-- Masters: articles and their classifications and price lists, sellers,
-- sale conditions, technicians, tasks, contacts, business units and cash boxes.
-- Codes of 4 characters (units, business units, cash boxes, sellers ...) are
-- blank-filled as the suite writes them: digits right-aligned ("   1"), other
-- text left-aligned; article codes the same way to 25 characters.

CREATE TABLE V_MA_ARTICULOS (
  IDARTICULO               VARCHAR(25)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  DESCRIPCION              VARCHAR(255)  COLLATE NOCASE,
  DESCRIPABREV             VARCHAR(50)   COLLATE NOCASE,
  PRESENTACION             VARCHAR(50)   COLLATE NOCASE,
  IDUNIDAD                 VARCHAR(4)    COLLATE NOCASE,
  IDTIPO                   VARCHAR(4)    COLLATE NOCASE,
  IDRUBRO                  VARCHAR(4)    COLLATE NOCASE,
  IDFAMILIA                VARCHAR(4)    COLLATE NOCASE,
  IDCATEGORIA              VARCHAR(4)    COLLATE NOCASE,
  MARCA                    VARCHAR(50)   COLLATE NOCASE,
  PROCEDENCIA              VARCHAR(50)   COLLATE NOCASE,
  CUENTAPROVEEDOR          VARCHAR(15)   COLLATE NOCASE,
  CODIGOARTPROVEEDOR       VARCHAR(50)   COLLATE NOCASE,
  CUENTACONTABLE           VARCHAR(15)   COLLATE NOCASE,
  CUENTACONTABLEC          VARCHAR(15)   COLLATE NOCASE,
  MONEDA                   VARCHAR(4)    COLLATE NOCASE,
  COSTO                    MONEY DEFAULT 0,
  FHULTIMOCOSTO            DATETIME,
  PRECIO1                  MONEY DEFAULT 0,
  PRECIO2                  MONEY DEFAULT 0,
  PRECIO3                  MONEY DEFAULT 0,
  PRECIO4                  MONEY DEFAULT 0,
  PRECIO5                  MONEY DEFAULT 0,
  PRECIO6                  MONEY DEFAULT 0,
  PRECIO7                  MONEY DEFAULT 0,
  PRECIO8                  MONEY DEFAULT 0,
  TASAIVA                  FLOAT DEFAULT 21,
  IMPUESTOS                MONEY DEFAULT 0,
  EXENTO                   BIT DEFAULT 0,
  USASERIE                 BIT DEFAULT 0,
  USALOTE                  BIT DEFAULT 0,
  USATALLE                 BIT DEFAULT 0,
  TALLEDEFAULT             VARCHAR(10)   COLLATE NOCASE,
  PERECEDERO               BIT DEFAULT 0,
  PESABLE                  BIT DEFAULT 0,
  PIDEEQUIVALENCIA         BIT DEFAULT 0,
  PIDEMEDIDAS              VARCHAR(10)   COLLATE NOCASE,
  ENCOMODATO               BIT DEFAULT 0,
  CODIGOBARRA              VARCHAR(50)   COLLATE NOCASE,
  CODIGOBARRADUN           VARCHAR(50)   COLLATE NOCASE,
  UD_TTE                   VARCHAR(4)    COLLATE NOCASE,
  CODIGOBARRA1             VARCHAR(50)   COLLATE NOCASE,
  UMCB1                    VARCHAR(4)    COLLATE NOCASE,
  CODIGOBARRA2             VARCHAR(50)   COLLATE NOCASE,
  UMCB2                    VARCHAR(4)    COLLATE NOCASE,
  CODIGOBARRA3             VARCHAR(50)   COLLATE NOCASE,
  UMCB3                    VARCHAR(4)    COLLATE NOCASE,
  CODIGOBARRA4             VARCHAR(50)   COLLATE NOCASE,
  UMCB4                    VARCHAR(4)    COLLATE NOCASE,
  SUSPENDIDO               BIT DEFAULT 0,
  SUSPENDIDOV              BIT DEFAULT 0,
  IMAGEN                   BLOB,
  RUTAIMAGEN               VARCHAR(255)  COLLATE NOCASE,
  DESDETRIGGER             BIT DEFAULT 0
);
CREATE INDEX IX_V_MA_ARTICULOS_BARRA ON V_MA_ARTICULOS (CODIGOBARRA);

CREATE TABLE V_TA_UNIDAD (
  IdUnidad                 VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(50)   COLLATE NOCASE
);

CREATE TABLE V_TA_TIPOARTICULO (
  IdTipo                   VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE V_TA_RUBROS (
  IdRubro                  VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE V_TA_FAMILIAS (
  IdFamilia                VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE V_TA_CATEGORIAARTICULO (
  IdCategoria              VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

-- Price lists: header and the prices of each article in a list.
CREATE TABLE V_MA_PRECIOSCAB (
  IdLista                  VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Nombre                   VARCHAR(100)  COLLATE NOCASE,
  TipoLista                VARCHAR(1)    COLLATE NOCASE
);

CREATE TABLE V_MA_PRECIOS (
  IdLista                  VARCHAR(4)    COLLATE NOCASE NOT NULL,
  IdArticulo               VARCHAR(25)   COLLATE NOCASE NOT NULL,
  ConIVA                   BIT DEFAULT 0,
  Precio1                  MONEY DEFAULT 0,
  Precio2                  MONEY DEFAULT 0,
  Precio3                  MONEY DEFAULT 0,
  Precio4                  MONEY DEFAULT 0,
  Precio5                  MONEY DEFAULT 0,
  Precio6                  MONEY DEFAULT 0,
  Precio7                  MONEY DEFAULT 0,
  Precio8                  MONEY DEFAULT 0,
  PRIMARY KEY (IdLista, IdArticulo)
);

CREATE VIEW VT_MA_PRECIOS_ARTICULOS AS
  SELECT p.IdArticulo AS IDARTICULO, p.IdLista AS IDLISTA, c.TipoLista AS TIPOLISTA, p.ConIVA AS CONIVA,
         p.Precio1 AS PRECIO1, p.Precio2 AS PRECIO2, p.Precio3 AS PRECIO3, p.Precio4 AS PRECIO4,
         p.Precio5 AS PRECIO5, p.Precio6 AS PRECIO6, p.Precio7 AS PRECIO7, p.Precio8 AS PRECIO8
  FROM V_MA_PRECIOS p JOIN V_MA_PRECIOSCAB c ON c.IdLista = p.IdLista;

CREATE TABLE V_TA_VENDEDORES (
  IdVendedor               VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Nombre                   VARCHAR(100)  COLLATE NOCASE
);

-- Sale and purchase conditions.
CREATE TABLE V_TA_CPRA_VTA (
  IdCond_Cpra_Vta          VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE,
  PorcRecargo              FLOAT DEFAULT 0,
  Dias                     SMALLINT DEFAULT 0
);

CREATE TABLE V_TA_MOTIVOVTA (
  IdMotivoVta              VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE V_TA_MOTIVOCPRA (
  IdMotivoCpra             VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE V_TA_TECNICOS (
  IdTecnico                VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Nombre                   VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE V_TA_TAREAS (
  IdTarea                  VARCHAR(10)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(255)  COLLATE NOCASE,
  ValorHora                MONEY DEFAULT 0
);

CREATE TABLE V_MA_MANTENIMIENTOS (
  Codigo                   VARCHAR(10)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(255)  COLLATE NOCASE
);

CREATE TABLE MA_CONTACTOS (
  Codigo                   VARCHAR(15)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  Cuenta                   VARCHAR(15)   COLLATE NOCASE,
  Nombre_y_Apellido        VARCHAR(100)  COLLATE NOCASE,
  Domicilio                VARCHAR(100)  COLLATE NOCASE,
  Localidad                VARCHAR(60)   COLLATE NOCASE,
  Telefono                 VARCHAR(50)   COLLATE NOCASE,
  Email                    VARCHAR(100)  COLLATE NOCASE
);

-- Business units: the company block each prints with, and its point of sale.
CREATE TABLE V_TA_UNIDADNEGOCIO (
  Codigo                   VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE,
  Razon_Social             VARCHAR(100)  COLLATE NOCASE,
  Cuit                     VARCHAR(13)   COLLATE NOCASE,
  PDV                      VARCHAR(4)    COLLATE NOCASE,
  UsaEFC                   BIT DEFAULT 0
);

CREATE TABLE V_TA_CAJAS (
  IdCajas                  VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

-- Small code tables that pick lists read.
CREATE TABLE V_TA_CATEGORIA (
  IdCategoria              VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE V_TA_DESTINO (
  IdDestino                VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE V_TA_ORIGEN (
  IdOrigen                 VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE V_TA_POLITICAPRECIOS (
  Codigo                   VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE TA_ESTADOS (
  Codigo                   VARCHAR(4)    COLLATE NOCASE NOT NULL PRIMARY KEY,
  Descripcion              VARCHAR(100)  COLLATE NOCASE
);

-- Articles asked for a quotation.
CREATE TABLE V_MV_COTIZAR (
  IdArticulo               VARCHAR(25)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  Cot_Observaciones        VARCHAR(1000) COLLATE NOCASE
);

-- Transport: drivers, consignees, vehicles and their models.
CREATE TABLE MA_CHOFERES (
  Codigo                   VARCHAR(10)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  Apellido                 VARCHAR(50)   COLLATE NOCASE,
  Nombres                  VARCHAR(50)   COLLATE NOCASE
);

CREATE TABLE MA_DESTINATARIOS (
  Codigo                   VARCHAR(10)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  Nombre                   VARCHAR(100)  COLLATE NOCASE
);

CREATE TABLE MA_VEHICULOS (
  Patente                  VARCHAR(10)   COLLATE NOCASE NOT NULL PRIMARY KEY,
  Tipo_Vehiculo            VARCHAR(50)   COLLATE NOCASE,
  Marca                    VARCHAR(50)   COLLATE NOCASE,
  Modelo                   VARCHAR(50)   COLLATE NOCASE,
  Tipo                     VARCHAR(50)   COLLATE NOCASE
);

CREATE TABLE MA_MODELOS (
  Nombre                   VARCHAR(50)   COLLATE NOCASE NOT NULL PRIMARY KEY
);
