-- Settings and drop-down lists shared by every workstation of the data folder.
-- The one-row settings tables carry the key id = 1, so that a row is always addressed the
-- same way; the lists are shipped data that no screen writes.

-- The workshop's own data: one row.
CREATE TABLE empresa (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    nomtien TEXT NOT NULL DEFAULT '', -- C(25), upper case
    cif TEXT NOT NULL DEFAULT '', -- C(10), upper case
    direcion TEXT NOT NULL DEFAULT '',
    poblacion TEXT NOT NULL DEFAULT '',
    c_postal TEXT NOT NULL DEFAULT '', -- C(5), digits
    provincia TEXT NOT NULL DEFAULT '',
    telefono1 TEXT NOT NULL DEFAULT '', -- C(9), digits
    telefono2 TEXT NOT NULL DEFAULT '', -- C(9), digits
    fax TEXT NOT NULL DEFAULT '', -- C(9), digits
    email TEXT NOT NULL DEFAULT '', -- C(30)
    web TEXT NOT NULL DEFAULT '', -- C(40)
    ejercicio INTEGER NOT NULL DEFAULT 0, -- working year, four digits, a year of periodo
    iva INTEGER NOT NULL DEFAULT 0, -- VAT percentage, N(4,2): scale 2
    logo TEXT NOT NULL DEFAULT '', -- C(240), full path of the logo picture
    codban INTEGER NOT NULL DEFAULT 0, -- banco.cod_banc, 0 = no bank
    cuenta TEXT NOT NULL DEFAULT '', -- C(24), IBAN, upper case
    bic TEXT NOT NULL DEFAULT '' -- C(11), upper case
);

-- Printer names as the operating system names them: one row.
CREATE TABLE impresoras (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    tickets TEXT NOT NULL DEFAULT '',
    etiquetas TEXT NOT NULL DEFAULT '',
    listados TEXT NOT NULL DEFAULT ''
);

-- Program settings: one row.
--   backup: the backup folder ('' until one is chosen)
--   usuario: identity (machine and user name) of the workstation that completed the
--            first configuration, '' until then
--   palabra: the ten-letter cost-code word of the part labels
--   configurado: first-run indicator, 0 = the installation is not yet configured
CREATE TABLE contenedor (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    backup TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    palabra TEXT NOT NULL DEFAULT '', -- C(10)
    configurado INTEGER NOT NULL DEFAULT 0
);

-- Years offered as the working year.
CREATE TABLE periodo (
    ejercicio INTEGER PRIMARY KEY
);

-- Vehicle attribute lists: each offers its names and the vehicle stores the name chosen.
CREATE TABLE tipo (
    nombre TEXT PRIMARY KEY
);
CREATE TABLE puertas (
    nombre TEXT PRIMARY KEY
);
-- C(13)
CREATE TABLE combustion (
    nombre TEXT PRIMARY KEY
);
-- C(13)
CREATE TABLE combustible (
    nombre TEXT PRIMARY KEY
);
-- C(13)
CREATE TABLE direccion (
    nombre TEXT PRIMARY KEY
);
-- C(7). PRIVADO and OCASION have a meaning to the program: OCASION = offered for sale.
CREATE TABLE estadov (
    nombre TEXT PRIMARY KEY
);
CREATE TABLE transmision (
    nombre TEXT PRIMARY KEY
);

INSERT INTO empresa (id, iva) VALUES (1, 2100);
INSERT INTO impresoras (id) VALUES (1);
INSERT INTO contenedor (id, backup, usuario, palabra, configurado) VALUES (1, '', '', 'MURCIELAGO', 0);

INSERT INTO periodo (ejercicio) VALUES (2000), (2001), (2002), (2003), (2004), (2005), (2006), (2007), (2008), (2009), (2010), (2011), (2012), (2013), (2014), (2015), (2016), (2017), (2018), (2019), (2020), (2021), (2022), (2023), (2024), (2025), (2026), (2027), (2028), (2029), (2030), (2031), (2032), (2033), (2034), (2035), (2036), (2037), (2038), (2039), (2040), (2041), (2042), (2043), (2044), (2045), (2046), (2047), (2048), (2049), (2050);

INSERT INTO tipo (nombre) VALUES ('TURISMO'), ('TODOTERRENO'), ('MONOVOLUMEN'), ('FURGONETA'), ('CAMION'), ('AUTOBUS'), ('AUTOCARAVANA'), ('MOTOCICLETA'), ('CICLOMOTOR'), ('QUAD'), ('TRACTOR'), ('REMOLQUE');
INSERT INTO puertas (nombre) VALUES ('2'), ('3'), ('4'), ('5');
INSERT INTO combustion (nombre) VALUES ('INYECCION'), ('INY. DIRECTA'), ('COMMON RAIL'), ('CARBURACION'), ('ELECTRICO');
INSERT INTO combustible (nombre) VALUES ('GASOLINA'), ('DIESEL'), ('HIBRIDO'), ('ENCHUFABLE'), ('ELECTRICO'), ('GLP'), ('GNC');
INSERT INTO direccion (nombre) VALUES ('ASISTIDA'), ('ELECTRICA'), ('HIDRAULICA'), ('MECANICA');
INSERT INTO estadov (nombre) VALUES ('PRIVADO'), ('OCASION'), ('VENDIDO');
INSERT INTO transmision (nombre) VALUES ('MANUAL'), ('AUTOMATICA'), ('SECUENCIAL');
