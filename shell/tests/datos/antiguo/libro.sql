-- A log database of an early version: no satellite fields, narrow label
-- fields, no label lines, no user modes 5 to 10, no IndicativosPropios.
CREATE TABLE "Control" ("UltimoQso" INTEGER, "UltimaQsl" SMALLINT, "AltoBmp" REAL, "AnchoBmp" REAL);
INSERT INTO "Control" VALUES (12, 1203, 5103, 7938);
CREATE TABLE "Banda" (
  "Banda1" TEXT(10) COLLATE JET, "Banda2" TEXT(10) COLLATE JET, "Banda3" TEXT(10) COLLATE JET,
  "Banda4" TEXT(10) COLLATE JET, "Banda5" TEXT(10) COLLATE JET, "Banda6" TEXT(10) COLLATE JET,
  "Banda7" TEXT(10) COLLATE JET, "Banda8" TEXT(10) COLLATE JET, "Banda9" TEXT(10) COLLATE JET,
  "BandaUsuario1" TEXT(10) COLLATE JET, "BandaUsuario2" TEXT(10) COLLATE JET,
  "BandaUsuario3" TEXT(10) COLLATE JET, "BandaUsuario4" TEXT(10) COLLATE JET,
  "BandaUsuario5" TEXT(10) COLLATE JET,
  "Modo1" TEXT(6) COLLATE JET, "Modo2" TEXT(6) COLLATE JET, "Modo3" TEXT(6) COLLATE JET,
  "Modo4" TEXT(6) COLLATE JET, "Modo5" TEXT(6) COLLATE JET, "Modo6" TEXT(6) COLLATE JET,
  "Modo7" TEXT(6) COLLATE JET, "Modo8" TEXT(6) COLLATE JET,
  "ModoUsuario1" TEXT(6) COLLATE JET, "ModoUsuario2" TEXT(6) COLLATE JET,
  "ModoUsuario3" TEXT(6) COLLATE JET, "ModoUsuario4" TEXT(6) COLLATE JET);
INSERT INTO "Banda" VALUES ('1.8', '3.5', '7', '10', '14', '18', '21', '24', '28', '50', '144', '432', '1296', 'USER',
  'AM', 'CW', 'USB', 'LSB', 'SSB', 'FM', 'RTTY', 'PACKET', 'PSK31', 'User2', 'User3', 'User4');
CREATE TABLE "LibroGuardia" (
  "NumeroQso" INTEGER, "Base" TEXT(10) COLLATE JET, "FechaQso" DATETIME, "HoraQso" TEXT(5) COLLATE JET,
  "Indicativo" TEXT(15) COLLATE JET, "Operador" TEXT(40) COLLATE JET, "Provincia" TEXT(30) COLLATE JET,
  "Municipio" TEXT(40) COLLATE JET, "CodigoMunicipio" TEXT(6) COLLATE JET, "Banda" TEXT(10) COLLATE JET,
  "Modo" TEXT(10) COLLATE JET, "RsEnviado" TEXT(6) COLLATE JET, "RsRecibido" TEXT(6) COLLATE JET,
  "PideQsl" TEXT(1) COLLATE JET, "QsoVia" TEXT(3) COLLATE JET, "Qrp" TEXT(3) COLLATE JET,
  "Concurso" TEXT(30) COLLATE JET, "Edicion" TEXT(10) COLLATE JET, "LiteralRecibido" TEXT(30) COLLATE JET,
  "QraLocatorRecibido" TEXT(6) COLLATE JET, "NumeralRecibido" INTEGER, "LiteralEnviado" TEXT(30) COLLATE JET,
  "QraLocatorEnviado" TEXT(6) COLLATE JET, "NumeralEnviado" INTEGER, "PuntosEnviados" INTEGER,
  "PuntosRecibidos" INTEGER, "Multiplicador" INTEGER, "Duplicado" TEXT(1) COLLATE JET,
  "FechaEnvioQsl" DATETIME, "FechaReciboQsl" DATETIME, "QslManager" TEXT(15) COLLATE JET,
  "Notas" LONGTEXT COLLATE JET, "KmDistancia" REAL, "Dxcc" TEXT(16) COLLATE JET, "Barra" TEXT(10) COLLATE JET,
  "Continente" TEXT(2) COLLATE JET, "Waz" TEXT(5) COLLATE JET, "Itu" TEXT(5) COLLATE JET,
  "MultPais" TEXT(20) COLLATE JET, "MultPrefijo" TEXT(20) COLLATE JET, "MultZona" TEXT(20) COLLATE JET,
  "MultReferencia" TEXT(20) COLLATE JET, "MultNuevo" TEXT(20) COLLATE JET, "MultReserva" TEXT(20) COLLATE JET);
CREATE INDEX "ClaveNumeroQso" ON "LibroGuardia" ("NumeroQso");
INSERT INTO "LibroGuardia" ("NumeroQso", "HoraQso", "Indicativo", "Banda", "Modo", "Barra", "Dxcc")
VALUES (12, '10:15', 'EA4ABC', '14', 'SSB', '/P', 'EA');
CREATE TABLE "EstacionBase" (
  "Indicativo" TEXT(15) COLLATE JET, "Operador" TEXT(40) COLLATE JET, "QraLocator" TEXT(6) COLLATE JET,
  "Poblacion" TEXT(40) COLLATE JET, "Codigo_Postal" TEXT(10) COLLATE JET, "P_O_Box" TEXT(10) COLLATE JET,
  "Direccion" TEXT(60) COLLATE JET, "Pais" TEXT(30) COLLATE JET, "Provincia" TEXT(30) COLLATE JET,
  "Telefono" TEXT(20) COLLATE JET, "NumeroUltimoQso" INTEGER, "NumeroUltimaQsl" INTEGER,
  "Tx" TEXT(40) COLLATE JET, "Rx" TEXT(40) COLLATE JET, "Antenas" TEXT(60) COLLATE JET, "HoraUtc" SMALLINT,
  "Continente" TEXT(2) COLLATE JET, "Waz" TEXT(5) COLLATE JET, "Itu" TEXT(5) COLLATE JET,
  "Dxcc" TEXT(16) COLLATE JET, "Municipio" TEXT(40) COLLATE JET, "CodigoMunicipio" TEXT(5) COLLATE JET);
INSERT INTO "EstacionBase" ("Indicativo", "Operador", "QraLocator", "HoraUtc")
VALUES ('EA4XYZ', 'PEPE', 'IN80DK', -1);
CREATE TABLE "QslUser" ("Campo" TEXT(20) COLLATE JET, "Imprimir" TEXT(2) COLLATE JET, "Col" REAL, "Fila" REAL,
  "Color" SMALLINT, "Font" REAL);
INSERT INTO "QslUser" VALUES ('Indicativo', 'SI', 567, 1134, 1, 24);
CREATE TABLE "ListadoEtiquetasQsl" (
  "DatoQso" TEXT(15) COLLATE JET, "DatoFecha" TEXT(8) COLLATE JET, "DatoHora" TEXT(5) COLLATE JET,
  "DatoRst" TEXT(6) COLLATE JET, "DatoBanda" TEXT(10) COLLATE JET, "DatoModo" TEXT(4) COLLATE JET,
  "DatoConcurso" TEXT(30) COLLATE JET, "DatoNumeralEnviado" TEXT(10) COLLATE JET,
  "DatoNumeralRecibido" TEXT(10) COLLATE JET, "DatoLiteralEnviado" TEXT(30) COLLATE JET,
  "DatoLiteralRecibido" TEXT(10) COLLATE JET);
INSERT INTO "ListadoEtiquetasQsl" ("DatoQso", "DatoBanda", "DatoModo") VALUES ('EA4ABC/P', '144 (REP)', 'SSB');
CREATE TABLE "DatosEtiquetasQsl" (
  "DatoQso" TEXT(15) COLLATE JET, "DatoFecha" TEXT(8) COLLATE JET, "DatoHora" TEXT(5) COLLATE JET,
  "DatoRst" TEXT(6) COLLATE JET, "DatoBanda" TEXT(10) COLLATE JET, "DatoModo" TEXT(4) COLLATE JET,
  "DatoConcurso" TEXT(30) COLLATE JET, "DatoNumeralEnviado" TEXT(10) COLLATE JET,
  "DatoNumeralRecibido" TEXT(10) COLLATE JET, "DatoLiteralEnviado" TEXT(30) COLLATE JET,
  "DatoLiteralRecibido" TEXT(10) COLLATE JET);
INSERT INTO "DatosEtiquetasQsl" ("DatoQso", "DatoFecha", "DatoBanda", "DatoModo")
VALUES ('F5ABC', '05-03-24', '14', 'CW');
CREATE TABLE "DatosDirecciones" ("Nombre" TEXT(32) COLLATE JET, "Direccion" TEXT(60) COLLATE JET,
  "Poblacion" TEXT(32) COLLATE JET, "Provincia" TEXT(30) COLLATE JET);
INSERT INTO "DatosDirecciones" VALUES ('EA4ABC-JUAN', 'MAYOR 1', '28001 MADRID', 'MADRID');
