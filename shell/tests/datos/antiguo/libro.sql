-- A log database of an early version: the template's tables without the
-- fields the start-up steps append (satellite fields, own call, label lines,
-- user modes 5 to 10, transverter indexes, QSL option, main book, web
-- host), its label fields at their old, narrower sizes, and without the
-- tables the steps make (IndicativosPropios, the label layouts) or that
-- came later.
CREATE TABLE "Control" (
  "UltimoQso" INTEGER,
  "UltimaQsl" SMALLINT,
  "AltoBmp" REAL,
  "AnchoBmp" REAL,
  "AltoQsl" REAL,
  "AnchoQsl" REAL,
  "NumFilas" SMALLINT,
  "NumCol" SMALLINT,
  "FilaInicial" SMALLINT,
  "ColInicial" SMALLINT,
  "PrimeraFila" TEXTZ(2) COLLATE JET,
  "UltimaFila" TEXTZ(2) COLLATE JET,
  "NumFilasDir" SMALLINT,
  "NumColDir" SMALLINT,
  "FilaInicialDir" SMALLINT,
  "ColInicialDir" SMALLINT,
  "PrimeraFilaDir" TEXTZ(2) COLLATE JET,
  "UltimaFilaDir" TEXTZ(2) COLLATE JET);
INSERT INTO "Control" ("UltimoQso", "UltimaQsl", "AltoBmp", "AnchoBmp") VALUES (12, 1203, 5103, 7938);
CREATE TABLE "Banda" (
  "Banda1" TEXTZ(10) COLLATE JET,
  "Banda2" TEXTZ(10) COLLATE JET,
  "Banda3" TEXTZ(10) COLLATE JET,
  "Banda4" TEXTZ(10) COLLATE JET,
  "Banda5" TEXTZ(10) COLLATE JET,
  "Banda6" TEXTZ(10) COLLATE JET,
  "Banda7" TEXTZ(10) COLLATE JET,
  "Banda8" TEXTZ(10) COLLATE JET,
  "Banda9" TEXTZ(10) COLLATE JET,
  "BandaUsuario1" TEXTZ(10) COLLATE JET,
  "BandaUsuario2" TEXTZ(10) COLLATE JET,
  "BandaUsuario3" TEXTZ(10) COLLATE JET,
  "BandaUsuario4" TEXTZ(10) COLLATE JET,
  "BandaUsuario5" TEXTZ(10) COLLATE JET,
  "Modo1" TEXTZ(6) COLLATE JET,
  "Modo2" TEXTZ(6) COLLATE JET,
  "Modo3" TEXTZ(6) COLLATE JET,
  "Modo4" TEXTZ(6) COLLATE JET,
  "Modo5" TEXTZ(6) COLLATE JET,
  "Modo6" TEXTZ(6) COLLATE JET,
  "Modo7" TEXTZ(6) COLLATE JET,
  "Modo8" TEXTZ(6) COLLATE JET,
  "ModoUsuario1" TEXTZ(6) COLLATE JET,
  "ModoUsuario2" TEXTZ(6) COLLATE JET,
  "ModoUsuario3" TEXTZ(6) COLLATE JET,
  "ModoUsuario4" TEXTZ(6) COLLATE JET);
INSERT INTO "Banda" VALUES ('1.8', '3.5', '7', '10', '14', '18', '21', '24', '28', '50', '144', '432', '1296', 'USER',
  'AM', 'CW', 'USB', 'LSB', 'SSB', 'FM', 'RTTY', 'PACKET', 'PSK31', 'User2', 'User3', 'User4');
CREATE TABLE "LibroGuardia" (
  "NumeroQso" INTEGER,
  "Base" TEXTZ(10) COLLATE JET,
  "FechaQso" DATETIME,
  "HoraQso" TEXTZ(5) COLLATE JET,
  "Indicativo" TEXTZ(15) COLLATE JET,
  "Operador" TEXTZ(40) COLLATE JET,
  "Provincia" TEXTZ(30) COLLATE JET,
  "Municipio" TEXTZ(40) COLLATE JET,
  "CodigoMunicipio" TEXTZ(6) COLLATE JET,
  "Banda" TEXTZ(10) COLLATE JET,
  "Modo" TEXTZ(10) COLLATE JET,
  "RsEnviado" TEXTZ(6) COLLATE JET,
  "RsRecibido" TEXTZ(6) COLLATE JET,
  "PideQsl" TEXTZ(1) COLLATE JET,
  "QsoVia" TEXTZ(3) COLLATE JET,
  "Qrp" TEXTZ(3) COLLATE JET,
  "Concurso" TEXTZ(30) COLLATE JET,
  "Edicion" TEXTZ(10) COLLATE JET,
  "LiteralRecibido" TEXTZ(30) COLLATE JET,
  "QraLocatorRecibido" TEXTZ(6) COLLATE JET,
  "NumeralRecibido" INTEGER,
  "LiteralEnviado" TEXTZ(30) COLLATE JET,
  "QraLocatorEnviado" TEXTZ(6) COLLATE JET,
  "NumeralEnviado" INTEGER,
  "PuntosEnviados" INTEGER,
  "PuntosRecibidos" INTEGER,
  "Multiplicador" INTEGER,
  "Duplicado" TEXTZ(1) COLLATE JET,
  "FechaEnvioQsl" DATETIME,
  "FechaReciboQsl" DATETIME,
  "QslManager" TEXTZ(15) COLLATE JET,
  "Notas" LONGTEXTZ COLLATE JET,
  "KmDistancia" REAL,
  "Dxcc" TEXTZ(16) COLLATE JET,
  "Barra" TEXTZ(10) COLLATE JET,
  "Continente" TEXTZ(2) COLLATE JET,
  "Waz" TEXTZ(5) COLLATE JET,
  "Itu" TEXTZ(5) COLLATE JET,
  "MultPais" TEXTZ(20) COLLATE JET,
  "MultPrefijo" TEXTZ(20) COLLATE JET,
  "MultZona" TEXTZ(20) COLLATE JET,
  "MultReferencia" TEXTZ(20) COLLATE JET,
  "MultNuevo" TEXTZ(20) COLLATE JET,
  "MultReserva" TEXTZ(20) COLLATE JET);
CREATE INDEX "ClaveNumeroQso" ON "LibroGuardia" ("NumeroQso");
INSERT INTO "LibroGuardia" ("NumeroQso", "HoraQso", "Indicativo", "Banda", "Modo", "Barra", "Dxcc")
VALUES (12, '10:15', 'EA4ABC', '14', 'SSB', '/P', 'EA');
CREATE TABLE "EstacionBase" (
  "Indicativo" TEXTZ(15) COLLATE JET,
  "Operador" TEXTZ(40) COLLATE JET,
  "QraLocator" TEXTZ(6) COLLATE JET,
  "Poblacion" TEXTZ(40) COLLATE JET,
  "Codigo_Postal" TEXTZ(10) COLLATE JET,
  "P_O_Box" TEXTZ(10) COLLATE JET,
  "Direccion" TEXTZ(60) COLLATE JET,
  "Pais" TEXTZ(30) COLLATE JET,
  "Provincia" TEXTZ(30) COLLATE JET,
  "Telefono" TEXTZ(20) COLLATE JET,
  "NumeroUltimoQso" INTEGER,
  "NumeroUltimaQsl" INTEGER,
  "Tx" TEXTZ(40) COLLATE JET,
  "Rx" TEXTZ(40) COLLATE JET,
  "Antenas" TEXTZ(60) COLLATE JET,
  "HoraUtc" SMALLINT,
  "Continente" TEXTZ(2) COLLATE JET,
  "Waz" TEXTZ(5) COLLATE JET,
  "Itu" TEXTZ(5) COLLATE JET,
  "Dxcc" TEXTZ(16) COLLATE JET,
  "Municipio" TEXTZ(40) COLLATE JET,
  "CodigoMunicipio" TEXTZ(5) COLLATE JET);
INSERT INTO "EstacionBase" ("Indicativo", "Operador", "QraLocator", "HoraUtc")
VALUES ('EA4XYZ', 'PEPE', 'IN80DK', -1);
CREATE TABLE "QslUser" (
  "Campo" TEXTZ(20) COLLATE JET,
  "Imprimir" TEXTZ(2) COLLATE JET,
  "Col" REAL,
  "Fila" REAL,
  "Color" SMALLINT,
  "Font" REAL);
INSERT INTO "QslUser" VALUES ('Indicativo', 'SI', 567, 1134, 1, 24);
CREATE TABLE "ListadoEtiquetasQsl" (
  "DatoQso" TEXTZ(15) COLLATE JET,
  "DatoFecha" TEXTZ(8) COLLATE JET,
  "DatoHora" TEXTZ(5) COLLATE JET,
  "DatoRst" TEXTZ(6) COLLATE JET,
  "DatoBanda" TEXTZ(10) COLLATE JET,
  "DatoModo" TEXTZ(4) COLLATE JET,
  "DatoConcurso" TEXTZ(30) COLLATE JET,
  "DatoNumeralEnviado" TEXTZ(10) COLLATE JET,
  "DatoNumeralRecibido" TEXTZ(10) COLLATE JET,
  "DatoLiteralEnviado" TEXTZ(30) COLLATE JET,
  "DatoLiteralRecibido" TEXTZ(10) COLLATE JET);
INSERT INTO "ListadoEtiquetasQsl" ("DatoQso", "DatoBanda", "DatoModo") VALUES ('EA4ABC/P', '144 (REP)', 'SSB');
CREATE TABLE "DatosEtiquetasQsl" (
  "DatoQso" TEXTZ(15) COLLATE JET,
  "DatoFecha" TEXTZ(8) COLLATE JET,
  "DatoHora" TEXTZ(5) COLLATE JET,
  "DatoRst" TEXTZ(6) COLLATE JET,
  "DatoBanda" TEXTZ(10) COLLATE JET,
  "DatoModo" TEXTZ(4) COLLATE JET,
  "DatoConcurso" TEXTZ(30) COLLATE JET,
  "DatoNumeralEnviado" TEXTZ(10) COLLATE JET,
  "DatoNumeralRecibido" TEXTZ(10) COLLATE JET,
  "DatoLiteralEnviado" TEXTZ(30) COLLATE JET,
  "DatoLiteralRecibido" TEXTZ(10) COLLATE JET);
INSERT INTO "DatosEtiquetasQsl" ("DatoQso", "DatoFecha", "DatoBanda", "DatoModo")
VALUES ('F5ABC', '05-03-24', '14', 'CW');
CREATE TABLE "DatosDirecciones" (
  "Nombre" TEXTZ(32) COLLATE JET,
  "Direccion" TEXTZ(60) COLLATE JET,
  "Poblacion" TEXTZ(32) COLLATE JET,
  "Provincia" TEXTZ(30) COLLATE JET);
INSERT INTO "DatosDirecciones" VALUES ('EA4ABC-JUAN', 'MAYOR 1', '28001 MADRID', 'MADRID');
