-- The statistics database (a file of its own beside the main one): its
-- configuration table holds the command time-out (key "TimeOut", group
-- "BaseDeDatos") and other per-installation values.

CREATE TABLE TA_CONFIGURACION (
  Grupo            VARCHAR(50)   COLLATE NOCASE,
  Clave            VARCHAR(100)  COLLATE NOCASE NOT NULL PRIMARY KEY,
  Valor            VARCHAR(1000) COLLATE NOCASE,
  ValorAux         VARCHAR(1000) COLLATE NOCASE,
  PoliticaNegocio  BIT DEFAULT 0
);

-- Its connection logs in like the main one's.
CREATE TABLE LOGIN_USUARIOS (
  USUARIO          VARCHAR(50)  COLLATE NOCASE NOT NULL PRIMARY KEY,
  HASH             VARCHAR(255) NOT NULL
);
