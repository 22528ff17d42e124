-- Numbering high-water marks: the highest code ever handed out per table, so that codes of
-- purged records are never given again.
CREATE TABLE numeracion (
    tabla TEXT PRIMARY KEY,
    ultimo INTEGER NOT NULL DEFAULT 0
);

-- User types: a name and 51 permissions (1 = permitted). Keys are assigned by the database.
CREATE TABLE tipousu (
    cod_usu INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo TEXT NOT NULL DEFAULT '',
    per1 INTEGER NOT NULL DEFAULT 0,
    per2 INTEGER NOT NULL DEFAULT 0,
    per3 INTEGER NOT NULL DEFAULT 0,
    per4 INTEGER NOT NULL DEFAULT 0,
    per5 INTEGER NOT NULL DEFAULT 0,
    per6 INTEGER NOT NULL DEFAULT 0,
    per7 INTEGER NOT NULL DEFAULT 0,
    per8 INTEGER NOT NULL DEFAULT 0,
    per9 INTEGER NOT NULL DEFAULT 0,
    per10 INTEGER NOT NULL DEFAULT 0,
    per11 INTEGER NOT NULL DEFAULT 0,
    per12 INTEGER NOT NULL DEFAULT 0,
    per13 INTEGER NOT NULL DEFAULT 0,
    per14 INTEGER NOT NULL DEFAULT 0,
    per15 INTEGER NOT NULL DEFAULT 0,
    per16 INTEGER NOT NULL DEFAULT 0,
    per17 INTEGER NOT NULL DEFAULT 0,
    per18 INTEGER NOT NULL DEFAULT 0,
    per19 INTEGER NOT NULL DEFAULT 0,
    per20 INTEGER NOT NULL DEFAULT 0,
    per21 INTEGER NOT NULL DEFAULT 0,
    per22 INTEGER NOT NULL DEFAULT 0,
    per23 INTEGER NOT NULL DEFAULT 0,
    per24 INTEGER NOT NULL DEFAULT 0,
    per25 INTEGER NOT NULL DEFAULT 0,
    per26 INTEGER NOT NULL DEFAULT 0,
    per27 INTEGER NOT NULL DEFAULT 0,
    per28 INTEGER NOT NULL DEFAULT 0,
    per29 INTEGER NOT NULL DEFAULT 0,
    per30 INTEGER NOT NULL DEFAULT 0,
    per31 INTEGER NOT NULL DEFAULT 0,
    per32 INTEGER NOT NULL DEFAULT 0,
    per33 INTEGER NOT NULL DEFAULT 0,
    per34 INTEGER NOT NULL DEFAULT 0,
    per35 INTEGER NOT NULL DEFAULT 0,
    per36 INTEGER NOT NULL DEFAULT 0,
    per37 INTEGER NOT NULL DEFAULT 0,
    per38 INTEGER NOT NULL DEFAULT 0,
    per39 INTEGER NOT NULL DEFAULT 0,
    per40 INTEGER NOT NULL DEFAULT 0,
    per41 INTEGER NOT NULL DEFAULT 0,
    per42 INTEGER NOT NULL DEFAULT 0,
    per43 INTEGER NOT NULL DEFAULT 0,
    per44 INTEGER NOT NULL DEFAULT 0,
    per45 INTEGER NOT NULL DEFAULT 0,
    per46 INTEGER NOT NULL DEFAULT 0,
    per47 INTEGER NOT NULL DEFAULT 0,
    per48 INTEGER NOT NULL DEFAULT 0,
    per49 INTEGER NOT NULL DEFAULT 0,
    per50 INTEGER NOT NULL DEFAULT 0,
    per51 INTEGER NOT NULL DEFAULT 0,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX tipousu_tipo ON tipousu (tipo);

-- User accounts. nombre holds the scrambled name (up to 15 characters plain); clave holds a
-- salted Argon2id hash of the password (up to 10 characters plain).
CREATE TABLE usuarios (
    cod_dep INTEGER PRIMARY KEY,
    nombre TEXT NOT NULL DEFAULT '',
    clave TEXT NOT NULL DEFAULT '',
    cod_tip INTEGER NOT NULL DEFAULT 0,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX usuarios_nombre ON usuarios (nombre);

-- The initial user type grants every permission; the initial account is added by the program
-- when the database is created (its name and password are installation settings).
INSERT INTO tipousu (cod_usu, tipo, per1, per2, per3, per4, per5, per6, per7, per8, per9, per10, per11, per12, per13, per14, per15, per16, per17, per18, per19, per20, per21, per22, per23, per24, per25, per26, per27, per28, per29, per30, per31, per32, per33, per34, per35, per36, per37, per38, per39, per40, per41, per42, per43, per44, per45, per46, per47, per48, per49, per50, per51) VALUES (1, 'ADMINISTRADOR', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
