-- Contests template KzCXX04 (default contests database "Concurso.Mdb").
-- Full current layout: the start-up schema steps of the contests database
-- find every table and field here and change nothing.
-- Lines marked "tamaño elegido" carry a size the program does not fix;
-- README.md lists them.

-- One row per edition of a contest, 132 columns. Positions 0 to 80 and 126 to
-- 131 are read and written by position; 81 to 125 are option flags read by name.
-- Flags of the form "SI"/"NO" are two-character texts.
CREATE TABLE "Concursos" (
  "NumeroOrden" INTEGER,
  "Concurso" TEXTZ(30) COLLATE JET, -- tamaño elegido
  "Edicion" TEXTZ(10) COLLATE JET, -- tamaño elegido
  "ModoTrabajo" TEXTZ(20) COLLATE JET, -- tamaño elegido
  "ManagerConcurso" TEXTZ(15) COLLATE JET, -- tamaño elegido
  "DesdeDia" DATETIME,
  "DesdeHora" TEXTZ(5) COLLATE JET, -- tamaño elegido
  "HastaDia" DATETIME,
  "HastaHora" TEXTZ(5) COLLATE JET, -- tamaño elegido
  "BandaAutorizada1" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada2" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada3" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada4" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada5" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada6" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada7" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada8" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada9" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada10" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada11" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada12" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada13" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "BandaAutorizada14" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado1" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado2" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado3" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado4" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado5" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado6" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado7" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado8" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado9" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado10" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado11" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ModoAutorizado12" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "EnviaNumeral" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "EnviaLocator" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "EnviaLetras" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "EnviaPuntos" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "RecibeNumeral" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "RecibeLocator" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "RecibeLetras" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "RecibePuntos" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "RepetirEstacion" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "HorasRepeticion" TEXTZ(5) COLLATE JET, -- tamaño elegido
  "LetrasEnviar" TEXTZ(30) COLLATE JET, -- tamaño elegido
  "Numeral" INTEGER,
  "UsaMultiplicadores" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "LocatorConcurso" TEXTZ(6) COLLATE JET, -- tamaño elegido
  "SeccionConcurso" TEXTZ(40) COLLATE JET, -- tamaño elegido
  "SituacionFija" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "SituacionPortable" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "PrefijoPortable" TEXTZ(10) COLLATE JET, -- tamaño elegido
  "SituacionMovil" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "CategoriaMonoOperador" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "CategoriaUnaBanda" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "CategoriaTodaBanda" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "CategoriaMultiOperador" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "CategoriaUnTransmisor" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "CategoriaMultiTransmisor" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "ComentarioResumen" TEXTZ(255) COLLATE JET, -- tamaño elegido
  "PuntosMismoCont1" SMALLINT,
  "PuntosDistintoCont1" SMALLINT,
  "PuntosMismoCont2" SMALLINT,
  "PuntosDistintoCont2" SMALLINT,
  "PuntosMismoCont3" SMALLINT,
  "PuntosDistintoCont3" SMALLINT,
  "PuntosMismoCont4" SMALLINT,
  "PuntosDistintoCont4" SMALLINT,
  "PuntosMismoCont5" SMALLINT,
  "PuntosDistintoCont5" SMALLINT,
  "PuntosMismoCont6" SMALLINT,
  "PuntosDistintoCont6" SMALLINT,
  "PuntosMismoCont7" SMALLINT,
  "PuntosDistintoCont7" SMALLINT,
  "PuntosMismoCont8" SMALLINT,
  "PuntosDistintoCont8" SMALLINT,
  "PuntosMismoCont9" SMALLINT,
  "PuntosDistintoCont9" SMALLINT,
  "PuntosAEnviar" SMALLINT,
  "PuntosMismoPais" SMALLINT,
  "CadaBanda" BIT,
  "CadaPais" BIT,
  "CadaPrefijo" BIT,
  "PorCadaSubfijo" BIT,
  "CadaProv" BIT,
  "CadaDistrito" BIT,
  "CadaCq" BIT,
  "Otros" BIT,
  "PaisPorBanda" BIT,
  "PrefijoPorBanda" BIT,
  "SubfijoPorBanda" BIT,
  "ProvPorBanda" BIT,
  "DistritoPorBanda" BIT,
  "CqPorBanda" BIT,
  "OtrosPorBanda" BIT,
  "ExcluirPais" BIT,
  "ExcluirPrefijo" BIT,
  "ExcluirProv" BIT,
  "ExcluirDistrito" BIT,
  "ExcluirCq" BIT,
  "GestionManualPuntos" BIT,
  "GestionManualMult" BIT,
  "PrimerNumero" BIT,
  "PrimeraLetra" BIT,
  "SegundaLetra" BIT,
  "TerceraLetra" BIT,
  "UltimaLetra" BIT,
  "CadaDia" BIT,
  "CadaModo" BIT,
  "PaisPorDia" BIT,
  "PrefijoPorDia" BIT,
  "ProvPorDia" BIT,
  "DistritoPorDia" BIT,
  "CqPorDia" BIT,
  "SufijoPorDia" BIT,
  "OtrosPorDia" BIT,
  "PaisPorModo" BIT,
  "PrefijoPorModo" BIT,
  "ProvPorModo" BIT,
  "DistritoPorModo" BIT,
  "CqPorModo" BIT,
  "SufijoPorModo" BIT,
  "OtrosPorModo" BIT,
  "LiteralFijo" BIT,
  "LiteralVariable" BIT,
  "ModoNuevoUser5" TEXTZ(2) COLLATE JET,
  "ModoNuevoUser6" TEXTZ(2) COLLATE JET,
  "ModoNuevoUser7" TEXTZ(2) COLLATE JET,
  "ModoNuevoUser8" TEXTZ(2) COLLATE JET,
  "ModoNuevoUser9" TEXTZ(2) COLLATE JET,
  "ModoNuevoUser10" TEXTZ(2) COLLATE JET
);

-- One row: numbering of the definitions and the contest shown last.
CREATE TABLE "ControlConcursos" (
  "UltimoConcurso" INTEGER,
  "ConcursoActivo" INTEGER
);
INSERT INTO "ControlConcursos" ("UltimoConcurso", "ConcursoActivo") VALUES (0, 0);

-- Cabrillo settings, one row per contest. NumeroOrden stays the first field:
-- the contest editor copies a row by position and then writes the new number
-- into field 0.
CREATE TABLE "ResumenCabrillo" (
  "NumeroOrden" INTEGER,
  "Concurso" TEXTZ(20) COLLATE JET,
  "Categoria" TEXTZ(64) COLLATE JET,
  "Overlay" TEXTZ(20) COLLATE JET,
  "Banda" TEXTZ(20) COLLATE JET,
  "Potencia" TEXTZ(20) COLLATE JET,
  "Modo" TEXTZ(20) COLLATE JET,
  "RstEnv" BIT,
  "NumeralEnv" BIT,
  "LetrasEnv" BIT,
  "RstRec" BIT,
  "NumeralRec" BIT,
  "LetrasRec" BIT,
  "MiIndicativo" SMALLINT,
  "MiRst" SMALLINT,
  "MiNumero" SMALLINT,
  "MisLetras" SMALLINT,
  "SuIndicativo" SMALLINT,
  "SuRst" SMALLINT,
  "SuNumero" SMALLINT,
  "SusLetras" SMALLINT,
  "MiLocator" SMALLINT,
  "SuLocator" SMALLINT,
  "LocatorEnv" SMALLINT,
  "LocatorRec" SMALLINT,
  "Asistido" TEXTZ(20) COLLATE JET,
  "Estacion" TEXTZ(20) COLLATE JET,
  "Tx" TEXTZ(20) COLLATE JET,
  "Time" TEXTZ(20) COLLATE JET,
  "OffTimeInicio1" TEXTZ(15) COLLATE JET,
  "OffTimeInicio2" TEXTZ(15) COLLATE JET,
  "OffTimeInicio3" TEXTZ(15) COLLATE JET,
  "OffTimeFinal1" TEXTZ(15) COLLATE JET,
  "OffTimeFinal2" TEXTZ(15) COLLATE JET,
  "OffTimeFinal3" TEXTZ(15) COLLATE JET
);

-- Special stations that give extra points, several rows per contest.
CREATE TABLE "ListaEspeciales" (
  "NumeroOrden" INTEGER,
  "Estacion" TEXTZ(10) COLLATE JET,
  "Prefijo" TEXTZ(6) COLLATE JET,
  "Distrito" TEXTZ(10) COLLATE JET,
  "Provincia" TEXTZ(10) COLLATE JET,
  "Puntos" INTEGER,
  "Banda" TEXTZ(6) COLLATE JET,
  "PuntosRef" TEXTZ(6) COLLATE JET
);

-- Multiplier lists of each contest, several rows per contest: valid and
-- excluded provinces and districts, excluded countries, CQ zones and prefixes.
-- Codes are texts: the scoring compares them as received.
CREATE TABLE "ListaProv" (
  "NumeroOrden" INTEGER,
  "CodigoProv" TEXTZ(10) COLLATE JET, -- tamaño elegido
  "ProvExcluida" BIT
);

CREATE TABLE "ListaDistritos" (
  "NumeroOrden" INTEGER,
  "CodigoDistrito" TEXTZ(10) COLLATE JET, -- tamaño elegido
  "DistritoExcluido" BIT
);

CREATE TABLE "ListaPaises" (
  "NumeroOrden" INTEGER,
  "DxccExcluido" TEXTZ(10) COLLATE JET -- tamaño elegido
);

CREATE TABLE "ListaCq" (
  "NumeroOrden" INTEGER,
  "CqExcluido" TEXTZ(5) COLLATE JET -- tamaño elegido
);

CREATE TABLE "ListaPrefijos" (
  "NumeroOrden" INTEGER,
  "PrefijoExcluido" TEXTZ(10) COLLATE JET -- tamaño elegido
);
