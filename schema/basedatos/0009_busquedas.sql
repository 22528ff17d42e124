-- The documents of one customer, vehicle or supplier in a working year, read by one range of
-- one index: the document searches by a customer's, vehicle's or supplier's field start from
-- that table's own index and find each one's documents of the year here. Each index takes the
-- place of the one on the party alone, which it holds.
CREATE INDEX IF NOT EXISTS albaran_codcli_fecha ON albaran (codcli, fecha);
DROP INDEX IF EXISTS albaran_codcli;
CREATE INDEX IF NOT EXISTS albaran_codveh_fecha ON albaran (codveh, fecha);
DROP INDEX IF EXISTS albaran_codveh;
CREATE INDEX IF NOT EXISTS presupuesto_cod_cliente_fecha ON presupuesto (cod_cliente, fecha);
DROP INDEX IF EXISTS presupuesto_cod_cliente;
CREATE INDEX IF NOT EXISTS presupuesto_codveh_fecha ON presupuesto (codveh, fecha);
DROP INDEX IF EXISTS presupuesto_codveh;
CREATE INDEX IF NOT EXISTS factura_codcli_fecha ON factura (codcli, fecha);
DROP INDEX IF EXISTS factura_codcli;
CREATE INDEX IF NOT EXISTS pedido_cod_pro_fecha ON pedido (cod_pro, fecha);
DROP INDEX IF EXISTS pedido_cod_pro;
CREATE INDEX IF NOT EXISTS facturap_codprov_fecha ON facturap (codprov, fecha);
DROP INDEX IF EXISTS facturap_codprov;
