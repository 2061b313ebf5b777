CREATE TABLE "Estaciones" ("Indicativo" TEXT(15) COLLATE JET, "Operador" TEXT(40) COLLATE JET,
  "QraLocator" TEXT(6) COLLATE JET, "Poblacion" TEXT(40) COLLATE JET, "Codigo_Postal" TEXT(50) COLLATE JET,
  "P_O_Box" TEXT(10) COLLATE JET, "Direccion" TEXT(60) COLLATE JET, "Pais" TEXT(30) COLLATE JET,
  "Provincia" TEXT(30) COLLATE JET, "Telefono" TEXT(20) COLLATE JET, "Notas" TEXT(150) COLLATE JET,
  "CodigoMunicipio" TEXT(6) COLLATE JET);
CREATE UNIQUE INDEX "ClaveIndicativo" ON "Estaciones" ("Indicativo");
INSERT INTO "Estaciones" ("Indicativo", "Operador", "QraLocator", "Pais") VALUES ('EA4ABC', 'JUAN', 'IN80EK', 'SPAIN');
