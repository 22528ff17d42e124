-- Locks of the settings rows that a person edits (the series counters), and the print
-- session of the print scratch rows.

-- A lock record: taken at the first change of an edit and removed at its "Guardar",
-- "Cancelar" or close; no database transaction is held while a person edits. A lock whose
-- desde is older than ten minutes has expired and may be taken by another workstation.
--   recurso: what is locked ('series:11', 'series:12', 'series:0:A' ...)
--   testigo: the token of the edit that holds it (new for every edit)
--   puesto, usuario: who holds it, as shown to the others
--   desde: when it was taken or last renewed, ISO date and time (UTC)
CREATE TABLE bloqueo (
    recurso TEXT PRIMARY KEY,
    testigo TEXT NOT NULL DEFAULT '',
    puesto TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    desde TEXT NOT NULL DEFAULT ''
);

-- The print session of each scratch row (workstation, process and print), so that prints
-- running at the same moment select and delete only their own rows.
ALTER TABLE impresion ADD COLUMN sesion TEXT NOT NULL DEFAULT '';
CREATE INDEX impresion_sesion ON impresion (sesion);
