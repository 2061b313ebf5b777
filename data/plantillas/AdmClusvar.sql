-- The stored sounds shared with the cluster client: one row a sound, its name
-- and its wave file. Rows are written by tools/sonidos (creasonidos) from
-- data/sonidos/sonidos.tsv.
CREATE TABLE Sonidos (
  Sonido TEXT(20) COLLATE JET,
  Fichero LONGBINARY
);
CREATE INDEX ClaveSonido ON Sonidos (Sonido);
