-- Purchasing: purchase orders (which become supplier delivery notes once the supplier's
-- note number is typed) and their lines; supplier invoices, their links to the delivery
-- notes and their payments. Amounts are integers at scale 2; logical fields hold 1 or 0.

-- Purchase orders. llegado: 'N' pending, 'A' received (its lines added to stock once);
-- estado: 'N' not invoiced, 'C' invoiced under codfact / fechfact.
CREATE TABLE pedido (
    cod_pedido INTEGER PRIMARY KEY,
    albaran INTEGER NOT NULL DEFAULT 0, -- the supplier's delivery-note number, 0 = none yet
    fecha TEXT NOT NULL DEFAULT '',
    cod_pro INTEGER NOT NULL DEFAULT 0, -- proveedor.co_proveedor
    cod_usu INTEGER NOT NULL DEFAULT 0, -- usuarios.cod_dep, the author
    fpago TEXT NOT NULL DEFAULT 'CONTADO', -- a payment-method name
    mensaje TEXT NOT NULL DEFAULT '',
    iv INTEGER NOT NULL DEFAULT 0, -- VAT percentage, scale 2
    subtotal INTEGER NOT NULL DEFAULT 0, -- scale 2
    descuento INTEGER NOT NULL DEFAULT 0, -- discount amount, N(7,2): scale 2
    base INTEGER NOT NULL DEFAULT 0, -- N(8,2): scale 2
    iva INTEGER NOT NULL DEFAULT 0, -- VAT amount, N(7,2): scale 2
    total INTEGER NOT NULL DEFAULT 0, -- N(9,2): scale 2
    llegado TEXT NOT NULL DEFAULT 'N', -- C(1)
    estado TEXT NOT NULL DEFAULT 'N', -- C(1)
    codfact TEXT NOT NULL DEFAULT '0', -- C(17), facturap.numfact, '0' = none
    fechfact TEXT NOT NULL DEFAULT '', -- invoice date, '' = none
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX pedido_fecha ON pedido (fecha);
CREATE INDEX pedido_albaran ON pedido (albaran);
CREATE INDEX pedido_cod_pro ON pedido (cod_pro);
CREATE INDEX pedido_llegado ON pedido (llegado);
CREATE INDEX pedido_estado ON pedido (estado);
CREATE INDEX pedido_codfact ON pedido (codfact);

-- Lines of purchase orders. borrar: 1 = active line, 0 = struck.
CREATE TABLE conceptosp (
    cod_con INTEGER PRIMARY KEY AUTOINCREMENT,
    codpedido INTEGER NOT NULL DEFAULT 0, -- pedido.cod_pedido
    fisico TEXT NOT NULL DEFAULT '', -- C(15)
    tipo TEXT NOT NULL DEFAULT '', -- C(30)
    corta TEXT NOT NULL DEFAULT '', -- C(30)
    venta TEXT NOT NULL DEFAULT '', -- C(240)
    marca TEXT NOT NULL DEFAULT '', -- C(20)
    modelo TEXT NOT NULL DEFAULT '', -- C(20)
    motor TEXT NOT NULL DEFAULT '', -- C(20)
    año TEXT NOT NULL DEFAULT '', -- C(4)
    precio INTEGER NOT NULL DEFAULT 0, -- unit cost, N(8,2): scale 2
    cantidad INTEGER NOT NULL DEFAULT 0, -- whole number, at most 999
    descuento INTEGER NOT NULL DEFAULT 0, -- line discount percentage, N(5,2): scale 2
    pretotal INTEGER NOT NULL DEFAULT 0, -- line amount, N(9,2): scale 2
    codprod INTEGER NOT NULL DEFAULT 0, -- producto.cod_producto, 0 = moves no stock
    borrar INTEGER NOT NULL DEFAULT 1,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX conceptosp_codpedido ON conceptosp (codpedido);
CREATE INDEX conceptosp_codprod ON conceptosp (codprod);

-- Supplier invoices. numfact is the supplier's own number (not unique).
CREATE TABLE facturap (
    cod_fac INTEGER PRIMARY KEY,
    numfact TEXT NOT NULL DEFAULT '', -- C(17), upper case
    fecha TEXT NOT NULL DEFAULT '',
    codprov INTEGER NOT NULL DEFAULT 0, -- proveedor.co_proveedor
    codusu INTEGER NOT NULL DEFAULT 0, -- usuarios.cod_dep
    fpago TEXT NOT NULL DEFAULT 'CONTADO',
    observ TEXT NOT NULL DEFAULT '',
    subtotal INTEGER NOT NULL DEFAULT 0, -- scale 2
    descuento INTEGER NOT NULL DEFAULT 0, -- scale 2
    base INTEGER NOT NULL DEFAULT 0, -- scale 2
    iv INTEGER NOT NULL DEFAULT 0, -- VAT percentage, scale 2
    iva INTEGER NOT NULL DEFAULT 0, -- scale 2
    total INTEGER NOT NULL DEFAULT 0, -- scale 2
    pagado INTEGER NOT NULL DEFAULT 0, -- scale 2
    estado TEXT NOT NULL DEFAULT 'PENDIENTE', -- PENDIENTE or PAGADO
    notas TEXT NOT NULL DEFAULT '',
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX facturap_numfact ON facturap (numfact);
CREATE INDEX facturap_fecha ON facturap (fecha);
CREATE INDEX facturap_codprov ON facturap (codprov);
CREATE INDEX facturap_estado ON facturap (estado);

-- The delivery notes of a supplier invoice: copies of the order's amounts when attached.
CREATE TABLE facturaap (
    cod_faa INTEGER PRIMARY KEY AUTOINCREMENT,
    codfa INTEGER NOT NULL DEFAULT 0, -- facturap.cod_fac
    codped INTEGER NOT NULL DEFAULT 0, -- pedido.cod_pedido
    albaran INTEGER NOT NULL DEFAULT 0,
    fecha TEXT NOT NULL DEFAULT '', -- the order's date
    subtotal INTEGER NOT NULL DEFAULT 0, -- scale 2
    des INTEGER NOT NULL DEFAULT 0, -- scale 2
    base INTEGER NOT NULL DEFAULT 0, -- scale 2
    iva INTEGER NOT NULL DEFAULT 0, -- scale 2
    total INTEGER NOT NULL DEFAULT 0, -- scale 2
    codprov INTEGER NOT NULL DEFAULT 0,
    borrar INTEGER NOT NULL DEFAULT 1,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX facturaap_codfa ON facturaap (codfa);
CREATE INDEX facturaap_codped ON facturaap (codped);

-- Payments of supplier invoices.
CREATE TABLE pagop (
    cod_pag INTEGER PRIMARY KEY AUTOINCREMENT,
    codfa INTEGER NOT NULL DEFAULT 0, -- facturap.cod_fac
    fecha TEXT NOT NULL DEFAULT '',
    nombre TEXT NOT NULL DEFAULT '', -- payment-method name
    precio INTEGER NOT NULL DEFAULT 0, -- scale 2
    borrar INTEGER NOT NULL DEFAULT 1,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX pagop_codfa ON pagop (codfa);
