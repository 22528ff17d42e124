-- Registers of the workshop (customers, vehicles, insurers...), the settings kept with the
-- documents (banks, payment methods, series counters), the sales line tables and the print
-- scratch table.

-- Provinces by the two-digit prefix of the postal code.
CREATE TABLE provincias (
    cp TEXT PRIMARY KEY, -- C(2), '01' .. '52'
    provincia TEXT NOT NULL DEFAULT '', -- C(25), upper case
    deleted INTEGER NOT NULL DEFAULT 0
);

-- Countries offered for customers and suppliers.
CREATE TABLE paises (
    pais TEXT PRIMARY KEY
);

-- Banks and branches.
CREATE TABLE banco (
    cod_banc INTEGER PRIMARY KEY,
    nombre TEXT NOT NULL DEFAULT '', -- upper case
    direccion TEXT NOT NULL DEFAULT '',
    poblacion TEXT NOT NULL DEFAULT '',
    postal TEXT NOT NULL DEFAULT '', -- C(5), digits
    provincia TEXT NOT NULL DEFAULT '',
    telefono1 TEXT NOT NULL DEFAULT '', -- C(10), digits
    telefono2 TEXT NOT NULL DEFAULT '', -- C(10), digits
    gerente TEXT NOT NULL DEFAULT '',
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX banco_nombre ON banco (nombre);
CREATE INDEX banco_telefono1 ON banco (telefono1);

-- Payment methods. Records keep the method's name, never cod_pa.
CREATE TABLE fpago (
    cod_pa INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre TEXT NOT NULL DEFAULT '', -- C(30), upper case
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX fpago_nombre ON fpago (nombre);

-- Series counters: codigo is the next number to issue (0 .. 999999).
--   cod_serie 0 with serie 'A' .. 'J': the invoice series
--   cod_serie 11 with serie '': counter tickets
--   cod_serie 12 with serie '': delivery notes
-- The twelve rows are fixed.
CREATE TABLE series (
    cod_serie INTEGER NOT NULL DEFAULT 0,
    serie TEXT NOT NULL DEFAULT '', -- C(1)
    codigo INTEGER NOT NULL DEFAULT 0,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX series_clave ON series (cod_serie, serie);

-- Print scratch rows: filled for one print and deleted after it. co_imp is never handed out
-- twice, so concurrent prints on several workstations never share a row number.
CREATE TABLE impresion (
    co_imp INTEGER PRIMARY KEY AUTOINCREMENT,
    descripcio TEXT NOT NULL DEFAULT '', -- C(240)
    precio INTEGER NOT NULL DEFAULT 0, -- scale 2
    canthor INTEGER NOT NULL DEFAULT 0, -- quantity or hours, whole number
    mi INTEGER NOT NULL DEFAULT 0, -- minutes
    descu INTEGER NOT NULL DEFAULT 0, -- discount percentage, scale 2
    total INTEGER NOT NULL DEFAULT 0, -- scale 2
    coduso INTEGER NOT NULL DEFAULT 0,
    codveh INTEGER NOT NULL DEFAULT 0,
    fecha TEXT NOT NULL DEFAULT '',
    km INTEGER NOT NULL DEFAULT 0,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX impresion_coduso ON impresion (coduso);
CREATE INDEX impresion_codveh ON impresion (codveh);
CREATE INDEX impresion_descripcio ON impresion (descripcio);

-- Colours, customer types and supplier types: lookup lists referred to by their key.
CREATE TABLE colores (
    cod_co INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre TEXT NOT NULL DEFAULT '', -- C(20), upper case
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX colores_nombre ON colores (nombre);

CREATE TABLE tipocli (
    codtipcli INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre TEXT NOT NULL DEFAULT '', -- C(40), upper case
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX tipocli_nombre ON tipocli (nombre);

CREATE TABLE tipoprov (
    cod_tippro INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo TEXT NOT NULL DEFAULT '', -- C(45), upper case
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX tipoprov_tipo ON tipoprov (tipo);

-- Customers.
CREATE TABLE cliente (
    cod_cliente INTEGER PRIMARY KEY,
    fecha_alta TEXT NOT NULL DEFAULT '',
    nombre TEXT NOT NULL DEFAULT '', -- C(60), upper case
    apellido1 TEXT NOT NULL DEFAULT '', -- C(15)
    apellido2 TEXT NOT NULL DEFAULT '', -- C(15)
    dni TEXT NOT NULL DEFAULT '', -- C(9)
    direccion TEXT NOT NULL DEFAULT '', -- C(40)
    poblacion TEXT NOT NULL DEFAULT '', -- C(25)
    c_postal TEXT NOT NULL DEFAULT '', -- C(5)
    provincia TEXT NOT NULL DEFAULT '', -- C(25)
    telefono TEXT NOT NULL DEFAULT '', -- C(10)
    movil TEXT NOT NULL DEFAULT '', -- C(9)
    fax TEXT NOT NULL DEFAULT '', -- C(10)
    email TEXT NOT NULL DEFAULT '', -- C(30)
    web TEXT NOT NULL DEFAULT '', -- C(40)
    pais TEXT NOT NULL DEFAULT 'ESPAÑA', -- a paises.pais
    codtipo INTEGER NOT NULL DEFAULT 1, -- tipocli.codtipcli
    descuento INTEGER NOT NULL DEFAULT 0, -- percentage 0 .. 99.99, scale 2
    fpago TEXT NOT NULL DEFAULT 'CONTADO', -- C(30), a payment-method name
    dia1 INTEGER NOT NULL DEFAULT 0, -- collection days, two digits each
    dia2 INTEGER NOT NULL DEFAULT 0,
    dia3 INTEGER NOT NULL DEFAULT 0,
    serie TEXT NOT NULL DEFAULT '', -- C(1), invoice series letter
    codbanco INTEGER NOT NULL DEFAULT 0, -- banco.cod_banc, 0 = no bank
    cuenta TEXT NOT NULL DEFAULT '', -- C(24), IBAN
    bic TEXT NOT NULL DEFAULT '', -- C(11)
    observacion TEXT NOT NULL DEFAULT '',
    imagen TEXT NOT NULL DEFAULT '', -- C(200), full path of the photo
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX cliente_nombre ON cliente (nombre);
CREATE INDEX cliente_dni ON cliente (dni);
CREATE INDEX cliente_telefono ON cliente (telefono);

-- Makes and models.
CREATE TABLE modelo (
    cod_modelo INTEGER PRIMARY KEY,
    año TEXT NOT NULL DEFAULT '', -- C(4), digits
    marca TEXT NOT NULL DEFAULT '', -- C(20), upper case
    modelo TEXT NOT NULL DEFAULT '', -- C(20), upper case
    motor TEXT NOT NULL DEFAULT '', -- C(20), upper case
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX modelo_marca ON modelo (marca);
CREATE INDEX modelo_modelo ON modelo (modelo);
CREATE INDEX modelo_motor ON modelo (motor);
CREATE INDEX modelo_año ON modelo (año);

-- Insurance companies.
CREATE TABLE seguros (
    cod_comp INTEGER PRIMARY KEY,
    nombre TEXT NOT NULL DEFAULT '', -- C(25), upper case
    cif TEXT NOT NULL DEFAULT '', -- C(9)
    gerente TEXT NOT NULL DEFAULT '', -- C(20)
    direccion TEXT NOT NULL DEFAULT '',
    c_postal TEXT NOT NULL DEFAULT '', -- C(5)
    poblacion TEXT NOT NULL DEFAULT '',
    provincia TEXT NOT NULL DEFAULT '',
    telefono1 TEXT NOT NULL DEFAULT '', -- C(10)
    telefono2 TEXT NOT NULL DEFAULT '', -- C(10)
    fax TEXT NOT NULL DEFAULT '', -- C(10)
    email TEXT NOT NULL DEFAULT '', -- C(30)
    web TEXT NOT NULL DEFAULT '', -- C(40), without http://
    observacio TEXT NOT NULL DEFAULT '',
    cod_per INTEGER NOT NULL DEFAULT 0, -- perito.cod_perito, 0 = none
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX seguros_nombre ON seguros (nombre);
CREATE INDEX seguros_cif ON seguros (cif);
CREATE INDEX seguros_telefono1 ON seguros (telefono1);

-- Assessors.
CREATE TABLE perito (
    cod_perito INTEGER PRIMARY KEY,
    nombre TEXT NOT NULL DEFAULT '', -- upper case
    apellido1 TEXT NOT NULL DEFAULT '',
    apellido2 TEXT NOT NULL DEFAULT '',
    dni TEXT NOT NULL DEFAULT '', -- C(9)
    direccion TEXT NOT NULL DEFAULT '',
    c_postal TEXT NOT NULL DEFAULT '', -- C(5)
    poblacion TEXT NOT NULL DEFAULT '',
    provincia TEXT NOT NULL DEFAULT '',
    telefono TEXT NOT NULL DEFAULT '', -- C(11)
    movil TEXT NOT NULL DEFAULT '', -- C(9)
    email TEXT NOT NULL DEFAULT '',
    observacion TEXT NOT NULL DEFAULT '',
    imagen TEXT NOT NULL DEFAULT '', -- C(200)
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX perito_nombre ON perito (nombre);
CREATE INDEX perito_dni ON perito (dni);
CREATE INDEX perito_telefono ON perito (telefono);

-- Vehicles. The attribute fields hold a name of the list of the same role in the settings
-- database (tipo, puertas, combustion, combustible, direccion, estadov, transmision).
CREATE TABLE vehiculo (
    cod_vehiculo INTEGER PRIMARY KEY,
    fecha_alta TEXT NOT NULL DEFAULT '',
    cod_cliente INTEGER NOT NULL DEFAULT 0, -- owner, cliente.cod_cliente
    cod_seguro INTEGER NOT NULL DEFAULT 0, -- seguros.cod_comp, 0 = none
    cod_modelo_a INTEGER NOT NULL DEFAULT 0, -- modelo.cod_modelo
    matricula TEXT NOT NULL DEFAULT '', -- C(8), upper case
    serial TEXT NOT NULL DEFAULT '', -- C(17), chassis number
    tipo TEXT NOT NULL DEFAULT '',
    puertas TEXT NOT NULL DEFAULT '',
    combustion TEXT NOT NULL DEFAULT '', -- C(13)
    combustible TEXT NOT NULL DEFAULT '', -- C(13)
    tp_direccion TEXT NOT NULL DEFAULT '', -- C(13)
    transmision TEXT NOT NULL DEFAULT '',
    cod_color INTEGER NOT NULL DEFAULT 0, -- colores.cod_co
    estado TEXT NOT NULL DEFAULT 'PRIVADO', -- C(7)
    precio INTEGER NOT NULL DEFAULT 0, -- sale price, N(8,2): scale 2
    f_caducidad TEXT NOT NULL DEFAULT '', -- ITV expiry date
    kilometraje INTEGER NOT NULL DEFAULT 0, -- six digits
    potencia INTEGER NOT NULL DEFAULT 0, -- horsepower, three digits
    aa INTEGER NOT NULL DEFAULT 0,
    cc INTEGER NOT NULL DEFAULT 0,
    abs INTEGER NOT NULL DEFAULT 0,
    climatizador INTEGER NOT NULL DEFAULT 0,
    radio INTEGER NOT NULL DEFAULT 0,
    ee INTEGER NOT NULL DEFAULT 0,
    da INTEGER NOT NULL DEFAULT 0,
    airbag INTEGER NOT NULL DEFAULT 0,
    llantas INTEGER NOT NULL DEFAULT 0,
    techo INTEGER NOT NULL DEFAULT 0,
    cuero INTEGER NOT NULL DEFAULT 0,
    observacion TEXT NOT NULL DEFAULT '',
    imagen TEXT NOT NULL DEFAULT '', -- C(200)
    imagen2 TEXT NOT NULL DEFAULT '', -- C(200)
    imagen3 TEXT NOT NULL DEFAULT '', -- C(200)
    imagen4 TEXT NOT NULL DEFAULT '', -- C(200)
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX vehiculo_matricula ON vehiculo (matricula);
CREATE INDEX vehiculo_serial ON vehiculo (serial);
CREATE INDEX vehiculo_estado ON vehiculo (estado);
CREATE INDEX vehiculo_cod_cliente ON vehiculo (cod_cliente);
CREATE INDEX vehiculo_cod_modelo_a ON vehiculo (cod_modelo_a);
CREATE INDEX vehiculo_cod_seguro ON vehiculo (cod_seguro);

-- Sales documents: delivery notes, counter tickets (vehicle 1, series 'T') and refund
-- tickets. Amounts in cents.
CREATE TABLE albaran (
    cod_alb INTEGER PRIMARY KEY,
    albaran INTEGER NOT NULL DEFAULT 0, -- delivery-note number, 0 on tickets
    tiket INTEGER NOT NULL DEFAULT 0, -- ticket number (ten digits), 0 on delivery notes
    fecha TEXT NOT NULL DEFAULT '',
    serie TEXT NOT NULL DEFAULT '', -- C(1)
    observ TEXT NOT NULL DEFAULT '',
    subtotal INTEGER NOT NULL DEFAULT 0, -- scale 2
    descn INTEGER NOT NULL DEFAULT 0, -- discount amount, N(7,2): scale 2
    de INTEGER NOT NULL DEFAULT 0, -- discount percentage, scale 2
    base INTEGER NOT NULL DEFAULT 0, -- N(8,2): scale 2
    iv INTEGER NOT NULL DEFAULT 0, -- VAT percentage, scale 2
    iva INTEGER NOT NULL DEFAULT 0, -- VAT amount, N(7,2): scale 2
    total INTEGER NOT NULL DEFAULT 0, -- N(9,2): scale 2
    coste INTEGER NOT NULL DEFAULT 0, -- scale 2
    fpago TEXT NOT NULL DEFAULT 'CONTADO', -- C(30)
    estado TEXT NOT NULL DEFAULT 'PENDIENTE', -- PENDIENTE or COBRADO
    codfact INTEGER NOT NULL DEFAULT 0, -- number of the invoice holding the note, 0 = none
    fechfact TEXT NOT NULL DEFAULT '',
    pagado INTEGER NOT NULL DEFAULT 0, -- scale 2
    entregado INTEGER NOT NULL DEFAULT 0, -- scale 2
    devuelto INTEGER NOT NULL DEFAULT 0, -- scale 2
    codveh INTEGER NOT NULL DEFAULT 0,
    codcli INTEGER NOT NULL DEFAULT 0,
    codusu INTEGER NOT NULL DEFAULT 0, -- usuarios.cod_dep
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX albaran_fecha ON albaran (fecha);
CREATE INDEX albaran_albaran ON albaran (albaran);
CREATE INDEX albaran_tiket ON albaran (tiket);
CREATE INDEX albaran_codcli ON albaran (codcli);
CREATE INDEX albaran_codveh ON albaran (codveh);
CREATE INDEX albaran_estado ON albaran (estado);
CREATE INDEX albaran_codfact ON albaran (serie, codfact);

-- Part lines of sales documents. borrar: 1 = active line, 0 = struck. nuevo and cantida
-- record the stock already taken by an earlier save.
CREATE TABLE repuestosa (
    cod_rep INTEGER PRIMARY KEY AUTOINCREMENT,
    fisico TEXT NOT NULL DEFAULT '', -- C(15)
    tipo TEXT NOT NULL DEFAULT '', -- C(30)
    corta TEXT NOT NULL DEFAULT '', -- C(30)
    venta TEXT NOT NULL DEFAULT '', -- C(195)
    marca TEXT NOT NULL DEFAULT '', -- C(20)
    modelo TEXT NOT NULL DEFAULT '', -- C(20)
    motor TEXT NOT NULL DEFAULT '', -- C(20)
    año TEXT NOT NULL DEFAULT '', -- C(4)
    cost INTEGER NOT NULL DEFAULT 0, -- unit cost, scale 2
    precio INTEGER NOT NULL DEFAULT 0, -- unit price, N(8,2): scale 2
    cantidad INTEGER NOT NULL DEFAULT 0, -- whole number, three digits
    descuento INTEGER NOT NULL DEFAULT 0, -- line discount percentage, N(6,2): scale 2
    coste INTEGER NOT NULL DEFAULT 0, -- cost times quantity, scale 2
    pretotal INTEGER NOT NULL DEFAULT 0, -- line total, N(9,2): scale 2
    fecha TEXT NOT NULL DEFAULT '',
    km INTEGER NOT NULL DEFAULT 0,
    codalb INTEGER NOT NULL DEFAULT 0, -- albaran.cod_alb
    codveh INTEGER NOT NULL DEFAULT 0,
    codpro INTEGER NOT NULL DEFAULT 0, -- producto.cod_producto, 0 = no stock move
    borrar INTEGER NOT NULL DEFAULT 1,
    nuevo INTEGER NOT NULL DEFAULT 0,
    cantida INTEGER NOT NULL DEFAULT 0, -- quantity taken at the last save, whole number
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX repuestosa_codalb ON repuestosa (codalb);
CREATE INDEX repuestosa_codveh ON repuestosa (codveh);
CREATE INDEX repuestosa_codpro ON repuestosa (codpro);

-- Labour lines of sales documents. borrar: 1 = active line, 0 = struck.
CREATE TABLE manoobraa (
    cod_mano INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo TEXT NOT NULL DEFAULT '', -- C(15)
    descripcio TEXT NOT NULL DEFAULT '', -- C(240)
    precio INTEGER NOT NULL DEFAULT 0, -- price per hour, N(6,2): scale 2
    horas INTEGER NOT NULL DEFAULT 0, -- whole hours, three digits
    minutos INTEGER NOT NULL DEFAULT 0, -- 0 .. 59
    total INTEGER NOT NULL DEFAULT 0, -- scale 2
    fecha TEXT NOT NULL DEFAULT '',
    km INTEGER NOT NULL DEFAULT 0,
    codalb INTEGER NOT NULL DEFAULT 0, -- albaran.cod_alb
    codveh INTEGER NOT NULL DEFAULT 0,
    borrar INTEGER NOT NULL DEFAULT 1,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX manoobraa_codalb ON manoobraa (codalb);
CREATE INDEX manoobraa_codveh ON manoobraa (codveh);

-- Initial rows.

INSERT INTO series (cod_serie, serie, codigo) VALUES (0, 'A', 1), (0, 'B', 1), (0, 'C', 1), (0, 'D', 1), (0, 'E', 1), (0, 'F', 1), (0, 'G', 1), (0, 'H', 1), (0, 'I', 1), (0, 'J', 1), (11, '', 1), (12, '', 1);

INSERT INTO fpago (cod_pa, nombre) VALUES (1, 'CONTADO');
INSERT INTO colores (cod_co, nombre) VALUES (1, 'SIN ESPECIFICAR');
INSERT INTO tipocli (codtipcli, nombre) VALUES (1, 'GENERAL');
INSERT INTO tipoprov (cod_tippro, tipo) VALUES (1, 'GENERAL');

-- Model 1 stands for a part that is not tied to a model (the same texts as a free line).
INSERT INTO modelo (cod_modelo, año, marca, modelo, motor) VALUES (1, '9999', 'GENERAL', 'GENERAL', 'GENERAL');

-- Customer 1 and its vehicle 1 take the counter sales.
INSERT INTO cliente (cod_cliente, nombre, pais, codtipo, fpago, serie) VALUES (1, 'CLIENTE DE CONTADO', 'ESPAÑA', 1, 'CONTADO', 'A');
INSERT INTO vehiculo (cod_vehiculo, cod_cliente, cod_modelo_a, matricula, cod_color, estado, observacion) VALUES (1, 1, 1, 'CONTADO', 1, 'PRIVADO', 'VEHICULO DE LAS VENTAS DE CONTADO');

INSERT INTO paises (pais) VALUES ('ESPAÑA'), ('ALEMANIA'), ('ANDORRA'), ('ARGELIA'), ('ARGENTINA'), ('AUSTRIA'), ('BELGICA'), ('BOLIVIA'), ('BRASIL'), ('BULGARIA'), ('CHILE'), ('CHINA'), ('COLOMBIA'), ('CUBA'), ('DINAMARCA'), ('ECUADOR'), ('ESTADOS UNIDOS'), ('FINLANDIA'), ('FRANCIA'), ('GRECIA'), ('IRLANDA'), ('ITALIA'), ('LUXEMBURGO'), ('MARRUECOS'), ('MEXICO'), ('NORUEGA'), ('PAISES BAJOS'), ('PARAGUAY'), ('PERU'), ('POLONIA'), ('PORTUGAL'), ('REINO UNIDO'), ('REPUBLICA CHECA'), ('REPUBLICA DOMINICANA'), ('RUMANIA'), ('SUECIA'), ('SUIZA'), ('UCRANIA'), ('URUGUAY'), ('VENEZUELA');

INSERT INTO provincias (cp, provincia) VALUES ('01', 'ALAVA'), ('02', 'ALBACETE'), ('03', 'ALICANTE'), ('04', 'ALMERIA'), ('05', 'AVILA'), ('06', 'BADAJOZ'), ('07', 'ILLES BALEARS'), ('08', 'BARCELONA'), ('09', 'BURGOS'), ('10', 'CACERES'), ('11', 'CADIZ'), ('12', 'CASTELLON'), ('13', 'CIUDAD REAL'), ('14', 'CORDOBA'), ('15', 'A CORUÑA'), ('16', 'CUENCA'), ('17', 'GIRONA'), ('18', 'GRANADA'), ('19', 'GUADALAJARA'), ('20', 'GIPUZKOA'), ('21', 'HUELVA'), ('22', 'HUESCA'), ('23', 'JAEN'), ('24', 'LEON'), ('25', 'LLEIDA'), ('26', 'LA RIOJA'), ('27', 'LUGO'), ('28', 'MADRID'), ('29', 'MALAGA'), ('30', 'MURCIA'), ('31', 'NAVARRA'), ('32', 'OURENSE'), ('33', 'ASTURIAS'), ('34', 'PALENCIA'), ('35', 'LAS PALMAS'), ('36', 'PONTEVEDRA'), ('37', 'SALAMANCA'), ('38', 'SANTA CRUZ DE TENERIFE'), ('39', 'CANTABRIA'), ('40', 'SEGOVIA'), ('41', 'SEVILLA'), ('42', 'SORIA'), ('43', 'TARRAGONA'), ('44', 'TERUEL'), ('45', 'TOLEDO'), ('46', 'VALENCIA'), ('47', 'VALLADOLID'), ('48', 'BIZKAIA'), ('49', 'ZAMORA'), ('50', 'ZARAGOZA'), ('51', 'CEUTA'), ('52', 'MELILLA');
