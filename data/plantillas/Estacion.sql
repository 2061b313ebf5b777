-- Stations guide "Estacion.Mdb", shared by every book: one card per callsign.
-- Field order is fixed (the windows show field n in station box n); every
-- writer cuts a value to the size declared here.
-- Lines marked "tamaño elegido" carry a size the program does not fix;
-- README.md lists them.
CREATE TABLE "Estaciones" (
  "Indicativo" TEXTZ(15) COLLATE JET, -- tamaño elegido
  "Operador" TEXTZ(40) COLLATE JET, -- tamaño elegido
  "QraLocator" TEXTZ(6) COLLATE JET, -- tamaño elegido
  "Poblacion" TEXTZ(40) COLLATE JET, -- tamaño elegido
  "Codigo_Postal" TEXTZ(50) COLLATE JET, -- tamaño elegido
  "P_O_Box" TEXTZ(10) COLLATE JET, -- tamaño elegido
  "Direccion" TEXTZ(60) COLLATE JET, -- tamaño elegido
  "Pais" TEXTZ(30) COLLATE JET, -- tamaño elegido
  "Provincia" TEXTZ(30) COLLATE JET, -- tamaño elegido
  "Telefono" TEXTZ(20) COLLATE JET, -- tamaño elegido
  "Notas" TEXTZ(150) COLLATE JET, -- tamaño elegido
  "CodigoMunicipio" TEXTZ(6) COLLATE JET -- tamaño elegido
);
CREATE UNIQUE INDEX "ClaveIndicativo" ON "Estaciones" ("Indicativo");
