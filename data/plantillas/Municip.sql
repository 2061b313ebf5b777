-- Municipalities and towns of Spain (Municip.mdb). Names and codes are kept
-- scrambled (CodificaTexto / CodificaTextoInverso); Prov and the coordinates
-- are plain, the coordinates as decimal degrees with a decimal comma.
-- The rows are written by tools/municipios (creamunicipios) from data/municipios.

CREATE TABLE Municipios (
  Municipio TEXT(50) COLLATE JET,
  Codigo TEXTZ(5) COLLATE JET,
  Prov TEXT(2) COLLATE JET,
  Latitud TEXTZ(20) COLLATE JET,
  Longitud TEXTZ(20) COLLATE JET
);
CREATE INDEX ClaveCodigo ON Municipios (Codigo);
CREATE INDEX ClaveMunicipio ON Municipios (Municipio);

-- Codigo is the code of the municipality the row stands for: a
-- municipality's own town row has its code, any other town an empty code.
-- CodigoMunicipio is the code of the municipality the town belongs to (its
-- own for a municipality's row; empty when not known), kept scrambled as
-- Codigo: what the town look-up gives.
CREATE TABLE Poblaciones (
  Poblacion TEXT(50) COLLATE JET,
  Codigo TEXTZ(5) COLLATE JET,
  Prov TEXT(2) COLLATE JET,
  Latitud TEXTZ(20) COLLATE JET,
  Longitud TEXTZ(20) COLLATE JET,
  CodigoMunicipio TEXTZ(5) COLLATE JET
);
-- Index names are per table in Jet and per file in SQLite: the second
-- ClaveCodigo is stored as "Poblaciones$ClaveCodigo" (the engine's convention).
CREATE INDEX "Poblaciones$ClaveCodigo" ON Poblaciones (Codigo);
