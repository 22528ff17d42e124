-- Locks of the settings rows that a person edits (the printer settings), as in BASEDATOS:
-- taken at the first change of an edit, removed at its "Guardar", "Cancelar" or close, and
-- expired after ten minutes without renewal.
CREATE TABLE bloqueo (
    recurso TEXT PRIMARY KEY,
    testigo TEXT NOT NULL DEFAULT '',
    puesto TEXT NOT NULL DEFAULT '',
    usuario TEXT NOT NULL DEFAULT '',
    desde TEXT NOT NULL DEFAULT ''
);
