-- A contests database of an early version: Concursos without the per-day and
-- per-mode flags, ResumenCabrillo with its first thirteen fields only and no
-- ListaEspeciales.
CREATE TABLE "Concursos" ("NumeroOrden" INTEGER, "Concurso" TEXT(30) COLLATE JET, "Edicion" TEXT(10) COLLATE JET,
  "CadaBanda" BIT);
INSERT INTO "Concursos" VALUES (1, 'CQ-WW-SSB', '2007', 1);
CREATE TABLE "ControlConcursos" ("UltimoConcurso" INTEGER, "ConcursoActivo" INTEGER);
INSERT INTO "ControlConcursos" VALUES (1, 1);
CREATE TABLE "ResumenCabrillo" ("NumeroOrden" INTEGER, "Concurso" TEXT(20) COLLATE JET,
  "Categoria" TEXT(20) COLLATE JET, "Overlay" TEXT(20) COLLATE JET, "Banda" TEXT(20) COLLATE JET,
  "Potencia" TEXT(20) COLLATE JET, "Modo" TEXT(20) COLLATE JET, "RstEnv" BIT, "NumeralEnv" BIT,
  "LetrasEnv" BIT, "RstRec" BIT, "NumeralRec" BIT, "LetrasRec" BIT);
INSERT INTO "ResumenCabrillo" VALUES (1, 'CQ-WW-SSB', 'SINGLE-OP-ALL', 'CLASSIC', 'ALL', 'LOW', 'SSB', 1, 1, 0, 1, 1, 0);
