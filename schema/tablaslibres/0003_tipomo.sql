-- Labour types offered for the labour jobs (C(15) each). CHAPA/PINTURA is the bodywork and
-- paint type, which the paint chooser's lines carry.
CREATE TABLE tipomo (
    nombre TEXT PRIMARY KEY
);

INSERT INTO tipomo (nombre) VALUES ('MECANICA'), ('ELECTRICIDAD'), ('CHAPA/PINTURA'), ('ENDEREZADO'), ('ARMADO'), ('LAVADO'), ('TAPICERIA'), ('NEUMATICOS'), ('DIAGNOSIS');
