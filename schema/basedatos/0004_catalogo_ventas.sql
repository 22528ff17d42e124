-- The parts and labour catalogue, staff and suppliers, and the estimates with their lines.
-- Amounts, prices and percentages are stored as integers at the scale noted (scale 2 = cents);
-- quantities, hours and minutes are whole numbers. Logical fields hold 1 (true) or 0 (false).

-- Part types and their short descriptions: lookup lists, keys given by the database.
CREATE TABLE tipop (
    ctipop INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo TEXT NOT NULL DEFAULT '', -- C(30), upper case
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX tipop_tipo ON tipop (tipo);

CREATE TABLE ctipop (
    num INTEGER PRIMARY KEY AUTOINCREMENT,
    ctipop INTEGER NOT NULL DEFAULT 0, -- tipop.ctipop, the owning part type
    descrip TEXT NOT NULL DEFAULT '', -- C(30), upper case
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ctipop_ctipop ON ctipop (ctipop);
CREATE INDEX ctipop_descrip ON ctipop (descrip);

-- Suppliers.
CREATE TABLE proveedor (
    co_proveedor INTEGER PRIMARY KEY,
    fecha_alta TEXT NOT NULL DEFAULT '',
    nombre TEXT NOT NULL DEFAULT '', -- C(60), upper case
    nif TEXT NOT NULL DEFAULT '', -- C(9), upper case
    direccion TEXT NOT NULL DEFAULT '', -- C(35)
    poblacion TEXT NOT NULL DEFAULT '', -- C(25)
    c_postal TEXT NOT NULL DEFAULT '', -- C(5), digits
    provincia TEXT NOT NULL DEFAULT '', -- C(25)
    pais TEXT NOT NULL DEFAULT 'ESPAÑA', -- a paises.pais
    telefono1 TEXT NOT NULL DEFAULT '', -- C(10), digits
    telefono2 TEXT NOT NULL DEFAULT '', -- C(10), digits
    fax TEXT NOT NULL DEFAULT '', -- C(10), digits
    email TEXT NOT NULL DEFAULT '', -- C(30)
    web TEXT NOT NULL DEFAULT '', -- C(40), without http://
    cod_tipo INTEGER NOT NULL DEFAULT 1, -- tipoprov.cod_tippro
    fpago TEXT NOT NULL DEFAULT 'CONTADO', -- C(30), a payment-method name
    dia1 INTEGER NOT NULL DEFAULT 0, -- payment days, two digits each
    dia2 INTEGER NOT NULL DEFAULT 0,
    dia3 INTEGER NOT NULL DEFAULT 0,
    cod_ban INTEGER NOT NULL DEFAULT 0, -- banco.cod_banc, 0 = no bank
    cuenta TEXT NOT NULL DEFAULT '', -- C(24), IBAN
    bic TEXT NOT NULL DEFAULT '', -- C(11)
    observacion TEXT NOT NULL DEFAULT '',
    imagen TEXT NOT NULL DEFAULT '', -- C(200), full path of the photo
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX proveedor_nombre ON proveedor (nombre);
CREATE INDEX proveedor_nif ON proveedor (nif);
CREATE INDEX proveedor_telefono1 ON proveedor (telefono1);
CREATE INDEX proveedor_cod_tipo ON proveedor (cod_tipo);

-- Spare parts of the inventory. cod_producto runs from 1 to 999999: it is the product code
-- of the bar code cod_barras ("19", six digits, "09", "09").
CREATE TABLE producto (
    cod_producto INTEGER PRIMARY KEY,
    cod_fisico TEXT NOT NULL DEFAULT '000000000000000', -- C(15), upper case
    cod_tip INTEGER NOT NULL DEFAULT 0, -- tipop.ctipop
    cod_cor INTEGER NOT NULL DEFAULT 0, -- ctipop.num
    venta TEXT NOT NULL DEFAULT '', -- C(195), upper case
    cod_col INTEGER NOT NULL DEFAULT 1, -- colores.cod_co
    condicion TEXT NOT NULL DEFAULT '', -- C(13): NUEVO, USADO, REPARADO
    origen TEXT NOT NULL DEFAULT '', -- C(13): ORIGINAL, NO ORIGINAL
    numgarantia INTEGER NOT NULL DEFAULT 0, -- 0 .. 999
    garantia TEXT NOT NULL DEFAULT '', -- C(13): DIAS, MESES, AÑOS
    cod_mod INTEGER NOT NULL DEFAULT 1, -- modelo.cod_modelo, 1 = no particular model
    e_impuestos INTEGER NOT NULL DEFAULT 0, -- 1 = exempt from VAT
    impuestos INTEGER NOT NULL DEFAULT 0, -- VAT percentage, scale 2
    costo1 INTEGER NOT NULL DEFAULT 0, -- supplier's cost without VAT, N(7,2): scale 2
    costo2 INTEGER NOT NULL DEFAULT 0, -- other costs, N(7,2): scale 2
    costo3 INTEGER NOT NULL DEFAULT 0, -- supplier's cost with VAT, scale 2
    costototal1 INTEGER NOT NULL DEFAULT 0, -- total cost without VAT, scale 2
    costototal2 INTEGER NOT NULL DEFAULT 0, -- total cost with VAT, scale 2
    descripcioncosto TEXT NOT NULL DEFAULT '',
    precioms INTEGER NOT NULL DEFAULT 0, -- maximum price without VAT, N(7,2): scale 2
    preciomc INTEGER NOT NULL DEFAULT 0, -- with VAT, scale 2
    precioos INTEGER NOT NULL DEFAULT 0, -- offer price without VAT, N(7,2): scale 2
    preciooc INTEGER NOT NULL DEFAULT 0, -- with VAT, scale 2
    precioys INTEGER NOT NULL DEFAULT 0, -- minimum price without VAT, N(7,2): scale 2
    precioyc INTEGER NOT NULL DEFAULT 0, -- with VAT, scale 2
    precioventa TEXT NOT NULL DEFAULT 'MAXIMO', -- C(14): MAXIMO, OFERTA, MINIMO
    pfinal INTEGER NOT NULL DEFAULT 0, -- default sale price without VAT, scale 2
    actual INTEGER NOT NULL DEFAULT 0, -- stock on hand, whole number, may fall below 0
    minima INTEGER NOT NULL DEFAULT 0, -- 0 .. 999
    maxima INTEGER NOT NULL DEFAULT 0, -- 0 .. 999, 0 = no maximum
    existn INTEGER NOT NULL DEFAULT 0, -- 1 = not stock-managed: its stock never moves
    ubicacion TEXT NOT NULL DEFAULT '', -- C(30), upper case
    almacen TEXT NOT NULL DEFAULT '', -- C(15), upper case
    cod_pro INTEGER NOT NULL DEFAULT 0, -- proveedor.co_proveedor, 0 = none
    observacion TEXT NOT NULL DEFAULT '',
    imagen TEXT NOT NULL DEFAULT '', -- C(200), full path of the photo
    cod_barras TEXT NOT NULL DEFAULT '', -- C(12), digits
    deleted INTEGER NOT NULL DEFAULT 0,
    CHECK (cod_producto BETWEEN 1 AND 999999)
);
CREATE INDEX producto_cod_fisico ON producto (cod_fisico);
CREATE INDEX producto_venta ON producto (venta);
CREATE INDEX producto_cod_tip ON producto (cod_tip);
CREATE INDEX producto_cod_cor ON producto (cod_cor);
CREATE INDEX producto_cod_mod ON producto (cod_mod);
CREATE INDEX producto_cod_pro ON producto (cod_pro);

-- Labour jobs. tipo is one of the labour type names of the settings list tipomo.
CREATE TABLE mano (
    cod_obra INTEGER PRIMARY KEY,
    tipo TEXT NOT NULL DEFAULT '', -- C(15)
    descripcio TEXT NOT NULL DEFAULT '', -- C(240), upper case
    detalle TEXT NOT NULL DEFAULT '', -- C(240)
    hora INTEGER NOT NULL DEFAULT 0, -- default hours, whole number
    minuto INTEGER NOT NULL DEFAULT 0, -- default minutes, 0 .. 59
    phora INTEGER NOT NULL DEFAULT 0, -- price per hour, N(6,2): scale 2
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX mano_tipo ON mano (tipo);
CREATE INDEX mano_descripcio ON mano (descripcio);

-- Staff.
CREATE TABLE personal (
    cod_per INTEGER PRIMARY KEY,
    fecha TEXT NOT NULL DEFAULT '', -- date of registration
    nombre TEXT NOT NULL DEFAULT '', -- C(20), upper case
    apellido1 TEXT NOT NULL DEFAULT '', -- C(15)
    apellido2 TEXT NOT NULL DEFAULT '', -- C(15)
    dni TEXT NOT NULL DEFAULT '', -- C(9)
    segu_social TEXT NOT NULL DEFAULT '', -- C(13), "99/9999999999"
    direccion TEXT NOT NULL DEFAULT '', -- C(30)
    poblacion TEXT NOT NULL DEFAULT '', -- C(25)
    c_postal TEXT NOT NULL DEFAULT '', -- C(5), digits
    provincia TEXT NOT NULL DEFAULT '', -- C(25)
    telefono TEXT NOT NULL DEFAULT '', -- C(10), digits
    movil TEXT NOT NULL DEFAULT '', -- C(9), digits
    email TEXT NOT NULL DEFAULT '', -- C(30)
    estado TEXT NOT NULL DEFAULT '', -- C(8): ACTIVO, INACTIVO or blank
    encargado INTEGER NOT NULL DEFAULT 0,
    vendedor INTEGER NOT NULL DEFAULT 0,
    latonero INTEGER NOT NULL DEFAULT 0,
    enderezador INTEGER NOT NULL DEFAULT 0,
    pintor INTEGER NOT NULL DEFAULT 0,
    electricista INTEGER NOT NULL DEFAULT 0,
    mecanico INTEGER NOT NULL DEFAULT 0,
    lijador INTEGER NOT NULL DEFAULT 0,
    soldador INTEGER NOT NULL DEFAULT 0,
    preparador INTEGER NOT NULL DEFAULT 0,
    lavador INTEGER NOT NULL DEFAULT 0,
    cauchero INTEGER NOT NULL DEFAULT 0,
    tapicero INTEGER NOT NULL DEFAULT 0,
    ayudante INTEGER NOT NULL DEFAULT 0,
    otro INTEGER NOT NULL DEFAULT 0,
    cod_ban INTEGER NOT NULL DEFAULT 0, -- banco.cod_banc, 0 = no bank
    cuenta TEXT NOT NULL DEFAULT '', -- C(24), IBAN
    bic TEXT NOT NULL DEFAULT '', -- C(11)
    observacion TEXT NOT NULL DEFAULT '',
    imagen TEXT NOT NULL DEFAULT '', -- C(200), full path of the photo
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX personal_nombre ON personal (nombre);
CREATE INDEX personal_dni ON personal (dni);
CREATE INDEX personal_telefono ON personal (telefono);

-- Estimates and work orders. estado: 'N' not accepted, 'A' accepted.
CREATE TABLE presupuesto (
    cod_presu INTEGER PRIMARY KEY,
    fecha TEXT NOT NULL DEFAULT '',
    hora TEXT NOT NULL DEFAULT '', -- C(6)
    codveh INTEGER NOT NULL DEFAULT 0, -- vehiculo.cod_vehiculo
    cod_cliente INTEGER NOT NULL DEFAULT 0, -- cliente.cod_cliente
    codusu INTEGER NOT NULL DEFAULT 0, -- usuarios.cod_dep, the author
    estado TEXT NOT NULL DEFAULT 'N', -- C(1)
    iv INTEGER NOT NULL DEFAULT 0, -- VAT percentage, scale 2
    repuesto INTEGER NOT NULL DEFAULT 0, -- parts gross, scale 2
    mano INTEGER NOT NULL DEFAULT 0, -- labour sum, scale 2
    subtotal INTEGER NOT NULL DEFAULT 0, -- scale 2
    descclie INTEGER NOT NULL DEFAULT 0, -- discount amount, N(7,2): scale 2
    base INTEGER NOT NULL DEFAULT 0, -- N(8,2): scale 2
    iva INTEGER NOT NULL DEFAULT 0, -- VAT amount, N(7,2): scale 2
    total INTEGER NOT NULL DEFAULT 0, -- N(9,2): scale 2
    coste INTEGER NOT NULL DEFAULT 0, -- cost of the parts, scale 2
    descu INTEGER NOT NULL DEFAULT 0, -- effective discount percentage, scale 2
    observacion TEXT NOT NULL DEFAULT '',
    latoneria INTEGER NOT NULL DEFAULT 0,
    pintura INTEGER NOT NULL DEFAULT 0,
    enderezado INTEGER NOT NULL DEFAULT 0,
    electricidad INTEGER NOT NULL DEFAULT 0,
    armado INTEGER NOT NULL DEFAULT 0,
    mecanica INTEGER NOT NULL DEFAULT 0,
    lavado INTEGER NOT NULL DEFAULT 0,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX presupuesto_fecha ON presupuesto (fecha);
CREATE INDEX presupuesto_codveh ON presupuesto (codveh);
CREATE INDEX presupuesto_cod_cliente ON presupuesto (cod_cliente);
CREATE INDEX presupuesto_estado ON presupuesto (estado);

-- Part lines of estimates. borrar: 1 = active line, 0 = struck.
CREATE TABLE repuestosp (
    cod_rep INTEGER PRIMARY KEY AUTOINCREMENT,
    codpresup INTEGER NOT NULL DEFAULT 0, -- presupuesto.cod_presu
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
    codpro INTEGER NOT NULL DEFAULT 0, -- producto.cod_producto, 0 = no product
    borrar INTEGER NOT NULL DEFAULT 1,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX repuestosp_codpresup ON repuestosp (codpresup);
CREATE INDEX repuestosp_codpro ON repuestosp (codpro);

-- Labour lines of estimates. borrar: 1 = active line, 0 = struck.
CREATE TABLE manoobrap (
    cod_mano INTEGER PRIMARY KEY AUTOINCREMENT,
    codpresu INTEGER NOT NULL DEFAULT 0, -- presupuesto.cod_presu
    tipo TEXT NOT NULL DEFAULT '', -- C(15)
    descripcio TEXT NOT NULL DEFAULT '', -- C(240)
    precio INTEGER NOT NULL DEFAULT 0, -- price per hour, N(6,2): scale 2
    horas INTEGER NOT NULL DEFAULT 0, -- whole hours, three digits
    minutos INTEGER NOT NULL DEFAULT 0, -- 0 .. 59
    total INTEGER NOT NULL DEFAULT 0, -- scale 2
    borrar INTEGER NOT NULL DEFAULT 1,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX manoobrap_codpresu ON manoobrap (codpresu);

-- Staff lines of estimates: a copy of the person's data, no amounts. id_num_ord is not used.
CREATE TABLE personalp (
    cod_personal INTEGER PRIMARY KEY AUTOINCREMENT,
    id_num_ord INTEGER NOT NULL DEFAULT 0,
    nombre TEXT NOT NULL DEFAULT '', -- C(20)
    apellido1 TEXT NOT NULL DEFAULT '', -- C(15)
    apellido2 TEXT NOT NULL DEFAULT '', -- C(15)
    dni TEXT NOT NULL DEFAULT '', -- C(9)
    movil TEXT NOT NULL DEFAULT '', -- C(9)
    codpre INTEGER NOT NULL DEFAULT 0, -- presupuesto.cod_presu
    borrar INTEGER NOT NULL DEFAULT 1,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX personalp_codpre ON personalp (codpre);
