-- Customer invoicing: invoices of the series "A" to "J", their links to the delivery notes
-- they group and their collections. Amounts are integers at scale 2; logical fields hold 1
-- or 0.

-- Customer invoices. numfact is the number within the series, taken from the series counter
-- at the first save; estado: PENDIENTE or COBRADO.
CREATE TABLE factura (
    cod_fac INTEGER PRIMARY KEY,
    numfact INTEGER NOT NULL DEFAULT 0,
    serie TEXT NOT NULL DEFAULT 'A', -- C(1)
    fecha TEXT NOT NULL DEFAULT '',
    codcli INTEGER NOT NULL DEFAULT 0, -- cliente.cod_cliente
    codusu INTEGER NOT NULL DEFAULT 0, -- usuarios.cod_dep, the author
    codveh INTEGER NOT NULL DEFAULT 0, -- vehiculo.cod_vehiculo, one-step invoices only
    fpago TEXT NOT NULL DEFAULT 'CONTADO',
    observ TEXT NOT NULL DEFAULT '',
    notas TEXT NOT NULL DEFAULT '',
    subtotal INTEGER NOT NULL DEFAULT 0, -- scale 2
    descuento_a INTEGER NOT NULL DEFAULT 0, -- discount amount, scale 2
    base INTEGER NOT NULL DEFAULT 0, -- scale 2
    iv INTEGER NOT NULL DEFAULT 0, -- VAT percentage, scale 2
    iva INTEGER NOT NULL DEFAULT 0, -- VAT amount, scale 2
    total INTEGER NOT NULL DEFAULT 0, -- scale 2
    pagado INTEGER NOT NULL DEFAULT 0, -- scale 2
    estado TEXT NOT NULL DEFAULT 'PENDIENTE',
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX factura_serie_numfact ON factura (serie, numfact);
CREATE INDEX factura_numfact ON factura (numfact);
CREATE INDEX factura_fecha ON factura (fecha);
CREATE INDEX factura_codcli ON factura (codcli);
CREATE INDEX factura_estado ON factura (estado);

-- Delivery notes of an invoice, with copies of the note's amounts taken when attached.
-- borrar: 1 = active link, 0 = struck.
CREATE TABLE facturaa (
    cod_fa INTEGER PRIMARY KEY AUTOINCREMENT,
    codfa INTEGER NOT NULL DEFAULT 0, -- factura.cod_fac
    codalb INTEGER NOT NULL DEFAULT 0, -- albaran.cod_alb
    albaran INTEGER NOT NULL DEFAULT 0,
    fecha TEXT NOT NULL DEFAULT '',
    subtotal INTEGER NOT NULL DEFAULT 0, -- scale 2
    des INTEGER NOT NULL DEFAULT 0, -- scale 2
    base INTEGER NOT NULL DEFAULT 0, -- scale 2
    iva INTEGER NOT NULL DEFAULT 0, -- scale 2
    total INTEGER NOT NULL DEFAULT 0, -- scale 2
    codcli INTEGER NOT NULL DEFAULT 0,
    codveh INTEGER NOT NULL DEFAULT 0,
    borrar INTEGER NOT NULL DEFAULT 1,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX facturaa_codfa ON facturaa (codfa);
CREATE INDEX facturaa_codalb ON facturaa (codalb);

-- Collections of an invoice. borrar: 1 = active, 0 = struck.
CREATE TABLE pago (
    codpag INTEGER PRIMARY KEY AUTOINCREMENT,
    codfa INTEGER NOT NULL DEFAULT 0, -- factura.cod_fac
    fecha TEXT NOT NULL DEFAULT '',
    nombre TEXT NOT NULL DEFAULT '', -- payment-method name
    precio INTEGER NOT NULL DEFAULT 0, -- scale 2
    borrar INTEGER NOT NULL DEFAULT 1,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX pago_codfa ON pago (codfa);
