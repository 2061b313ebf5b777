-- Rig database "KzCat.Mdb": the operator's rig choice (Control), the rigs
-- (Equipos), their modes (Modos) and every CAT command by name (Comandos).
-- Shared by every book. MemCat1 .. MemCat12 hold the twelve rig memories in
-- kHz with three decimals; a file without them gets them at start-up.
--
-- The rows are typed from each maker's published CAT reference, one block a
-- model naming it. Templates and patterns of ICOM and of the binary YAESU
-- models are hexadecimal text, two upper-case digits a byte:
--   ICOM      CmdTx "??" = the rig's CI-V address, "??????????" the five BCD
--             frequency bytes (SET_VFOA/B); CmdRx "??????????" frequency data,
--             "????" mode and filter bytes; "?" any character, "#" a digit.
--   KENWOOD   text; "???????????" eleven frequency digits; in the IF answer
--             the first "#" is the mode digit, the second the VFO digit.
--   YAESU     "????????" frequency (four bytes, or eight digits in a text
--             reply), "??????" a three-byte frequency, "##" a mode or status
--             byte, "#" one character; "0" marks bytes no decoder reads.
-- A rig with one set-frequency command, which sets the frequency of the
-- VFO in use (the YAESU "new operating frequency" opcodes), has a SET_VFOA
-- row and no SET_VFOB: the engine sends SET_VFOA on either VFO.
-- compruebacat checks every row when the file is built.
-- Lines marked "tamaño elegido" carry a size the program does not fix.

CREATE TABLE "Control" (
  "MarcaActual" TEXTZ(20) COLLATE JET, -- tamaño elegido
  "ModeloActual" TEXTZ(30) COLLATE JET, -- tamaño elegido
  "Puerto" SMALLINT,
  "RTS" BIT,
  "DTR" BIT,
  "MemCat1" TEXTZ(10) COLLATE JET,
  "MemCat2" TEXTZ(10) COLLATE JET,
  "MemCat3" TEXTZ(10) COLLATE JET,
  "MemCat4" TEXTZ(10) COLLATE JET,
  "MemCat5" TEXTZ(10) COLLATE JET,
  "MemCat6" TEXTZ(10) COLLATE JET,
  "MemCat7" TEXTZ(10) COLLATE JET,
  "MemCat8" TEXTZ(10) COLLATE JET,
  "MemCat9" TEXTZ(10) COLLATE JET,
  "MemCat10" TEXTZ(10) COLLATE JET,
  "MemCat11" TEXTZ(10) COLLATE JET,
  "MemCat12" TEXTZ(10) COLLATE JET
);
INSERT INTO "Control" ("MarcaActual", "ModeloActual", "Puerto", "RTS", "DTR") VALUES ('Sin CAT', '', 0, 0, 0);

CREATE TABLE "Equipos" (
  "IdEquipo" SMALLINT,
  "Marca" TEXTZ(20) COLLATE JET, -- tamaño elegido
  "Modelo" TEXTZ(30) COLLATE JET, -- tamaño elegido
  "MaxFrecuencia" TEXTZ(12) COLLATE JET, -- tamaño elegido
  "MinFrecuencia" TEXTZ(12) COLLATE JET, -- tamaño elegido
  "TipoControl" TEXTZ(6) COLLATE JET, -- tamaño elegido
  "Direccion" TEXTZ(2) COLLATE JET, -- tamaño elegido
  "Baudios" TEXTZ(6) COLLATE JET, -- tamaño elegido
  "Bits" TEXTZ(1) COLLATE JET, -- tamaño elegido
  "Paridad" TEXTZ(1) COLLATE JET, -- tamaño elegido
  "BitStop" TEXTZ(3) COLLATE JET, -- tamaño elegido
  "ControlFlujo" TEXTZ(1) COLLATE JET -- tamaño elegido
);
CREATE TABLE "Modos" (
  "IdEquipo" SMALLINT,
  "Modo" TEXTZ(10) COLLATE JET, -- tamaño elegido
  "CmdRxModo" TEXTZ(4) COLLATE JET -- tamaño elegido
);
CREATE TABLE "Comandos" (
  "IdEquipo" SMALLINT,
  "Cmd" TEXTZ(20) COLLATE JET, -- tamaño elegido
  "CmdTx" TEXTZ(255) COLLATE JET, -- tamaño elegido
  "CmdRx" TEXTZ(255) COLLATE JET, -- tamaño elegido
  "CmdRxOK" TEXTZ(255) COLLATE JET, -- tamaño elegido
  "CmdRxNG1" TEXTZ(255) COLLATE JET, -- tamaño elegido
  "CmdRxNG2" TEXTZ(255) COLLATE JET, -- tamaño elegido
  "CmdRxNG3" TEXTZ(255) COLLATE JET -- tamaño elegido
);


-- IC-7000 (ICOM, CI-V address 70h): IC-7000 Instruction Manual, "Control command".
-- Frame FE FE <to> <from E0> <command> <data> FD; OK FB, NG FA; transceive
-- frames go to address 00 with command 00 (frequency) or 01 (mode).
-- 02 band edges, 03 read frequency, 04 read mode, 05 set frequency,
-- 06 set mode, 07 00 / 07 01 VFO A / VFO B.
INSERT INTO "Equipos" VALUES (1, 'ICOM', 'IC-7000', '470000000', '30000', '0', '70', '9600', '8', 'N', '1', '0');
INSERT INTO "Modos" VALUES (1, 'LSB', '00');
INSERT INTO "Modos" VALUES (1, 'USB', '01');
INSERT INTO "Modos" VALUES (1, 'AM', '02');
INSERT INTO "Modos" VALUES (1, 'CW', '03');
INSERT INTO "Modos" VALUES (1, 'RTTY', '04');
INSERT INTO "Modos" VALUES (1, 'FM', '05');
INSERT INTO "Modos" VALUES (1, 'CW-R', '07');
INSERT INTO "Modos" VALUES (1, 'RTTY-R', '08');
INSERT INTO "Comandos" VALUES (1, 'GET_LIM_QRG', 'FEFE??E002FD', 'FEFEE0??02', '', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'GET_QRG', 'FEFE??E003FD', 'FEFEE0??03??????????FD', '', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'GET_MODO', 'FEFE??E004FD', 'FEFEE0??04????FD', '', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'AUTO_QRG', '', 'FEFE00??00??????????FD', '', '', '', '');
INSERT INTO "Comandos" VALUES (1, 'AUTO_MODO', '', 'FEFE00??01????FD', '', '', '', '');
INSERT INTO "Comandos" VALUES (1, 'SET_VFOA', 'FEFE??E005??????????FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SET_VFOB', 'FEFE??E005??????????FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SEL_VFOA', 'FEFE??E00700FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SEL_VFOB', 'FEFE??E00701FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SET_LSB', 'FEFE??E00600FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SET_USB', 'FEFE??E00601FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SET_AM', 'FEFE??E00602FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SET_CW', 'FEFE??E00603FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SET_RTTY', 'FEFE??E00604FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SET_FM', 'FEFE??E00605FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SET_CW-R', 'FEFE??E00607FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (1, 'SET_RTTY-R', 'FEFE??E00608FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');

-- IC-7400 (ICOM, CI-V address 66h): IC-7400 Instruction Manual, "Control command".
-- Frame FE FE <to> <from E0> <command> <data> FD; OK FB, NG FA; transceive
-- frames go to address 00 with command 00 (frequency) or 01 (mode).
-- 02 band edges, 03 read frequency, 04 read mode, 05 set frequency,
-- 06 set mode, 07 00 / 07 01 VFO A / VFO B.
INSERT INTO "Equipos" VALUES (2, 'ICOM', 'IC-7400', '148000000', '30000', '0', '66', '9600', '8', 'N', '1', '0');
INSERT INTO "Modos" VALUES (2, 'LSB', '00');
INSERT INTO "Modos" VALUES (2, 'USB', '01');
INSERT INTO "Modos" VALUES (2, 'AM', '02');
INSERT INTO "Modos" VALUES (2, 'CW', '03');
INSERT INTO "Modos" VALUES (2, 'RTTY', '04');
INSERT INTO "Modos" VALUES (2, 'FM', '05');
INSERT INTO "Modos" VALUES (2, 'CW-R', '07');
INSERT INTO "Modos" VALUES (2, 'RTTY-R', '08');
INSERT INTO "Comandos" VALUES (2, 'GET_LIM_QRG', 'FEFE??E002FD', 'FEFEE0??02', '', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'GET_QRG', 'FEFE??E003FD', 'FEFEE0??03??????????FD', '', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'GET_MODO', 'FEFE??E004FD', 'FEFEE0??04????FD', '', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'AUTO_QRG', '', 'FEFE00??00??????????FD', '', '', '', '');
INSERT INTO "Comandos" VALUES (2, 'AUTO_MODO', '', 'FEFE00??01????FD', '', '', '', '');
INSERT INTO "Comandos" VALUES (2, 'SET_VFOA', 'FEFE??E005??????????FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SET_VFOB', 'FEFE??E005??????????FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SEL_VFOA', 'FEFE??E00700FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SEL_VFOB', 'FEFE??E00701FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SET_LSB', 'FEFE??E00600FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SET_USB', 'FEFE??E00601FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SET_AM', 'FEFE??E00602FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SET_CW', 'FEFE??E00603FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SET_RTTY', 'FEFE??E00604FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SET_FM', 'FEFE??E00605FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SET_CW-R', 'FEFE??E00607FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (2, 'SET_RTTY-R', 'FEFE??E00608FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');

-- IC-7300 (ICOM, CI-V address 94h): IC-7300 Full Manual, "CI-V information" command table.
-- Frame FE FE <to> <from E0> <command> <data> FD; OK FB, NG FA; transceive
-- frames go to address 00 with command 00 (frequency) or 01 (mode).
-- 02 band edges, 03 read frequency, 04 read mode, 05 set frequency,
-- 06 set mode, 07 00 / 07 01 VFO A / VFO B.
INSERT INTO "Equipos" VALUES (3, 'ICOM', 'IC-7300', '74800000', '30000', '0', '94', '9600', '8', 'N', '1', '0');
INSERT INTO "Modos" VALUES (3, 'LSB', '00');
INSERT INTO "Modos" VALUES (3, 'USB', '01');
INSERT INTO "Modos" VALUES (3, 'AM', '02');
INSERT INTO "Modos" VALUES (3, 'CW', '03');
INSERT INTO "Modos" VALUES (3, 'RTTY', '04');
INSERT INTO "Modos" VALUES (3, 'FM', '05');
INSERT INTO "Modos" VALUES (3, 'CW-R', '07');
INSERT INTO "Modos" VALUES (3, 'RTTY-R', '08');
INSERT INTO "Comandos" VALUES (3, 'GET_LIM_QRG', 'FEFE??E002FD', 'FEFEE0??02', '', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'GET_QRG', 'FEFE??E003FD', 'FEFEE0??03??????????FD', '', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'GET_MODO', 'FEFE??E004FD', 'FEFEE0??04????FD', '', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'AUTO_QRG', '', 'FEFE00??00??????????FD', '', '', '', '');
INSERT INTO "Comandos" VALUES (3, 'AUTO_MODO', '', 'FEFE00??01????FD', '', '', '', '');
INSERT INTO "Comandos" VALUES (3, 'SET_VFOA', 'FEFE??E005??????????FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SET_VFOB', 'FEFE??E005??????????FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SEL_VFOA', 'FEFE??E00700FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SEL_VFOB', 'FEFE??E00701FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SET_LSB', 'FEFE??E00600FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SET_USB', 'FEFE??E00601FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SET_AM', 'FEFE??E00602FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SET_CW', 'FEFE??E00603FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SET_RTTY', 'FEFE??E00604FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SET_FM', 'FEFE??E00605FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SET_CW-R', 'FEFE??E00607FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');
INSERT INTO "Comandos" VALUES (3, 'SET_RTTY-R', 'FEFE??E00608FD', '', 'FEFEE0??FBFD', 'FEFEE0??FAFD', '', '');

-- TS-480 (KENWOOD): PC Control Command Reference for the TS-480HX/SAT Transceiver (2003).
-- FA/FB eleven digits in Hz; IF answer: IF, P1 frequency (11), P2 (5),
-- P3 RIT/XIT (5), P4, P5, P6, P7 memory channel (2), P8 RX/TX, P9 mode,
-- P10 FR/FT (0 VFO A, 1 VFO B), P11 .. P15, ";" (38 characters).
-- MD: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 FSK, 7 CW-R, 9 FSK-R.
-- Error answers: "?;" (not accepted), "E;" (communication), "O;" (overrun).
INSERT INTO "Equipos" VALUES (10, 'KENWOOD', 'TS-480', '60000000', '30000', '0', '', '9600', '8', 'N', '1', '2');
INSERT INTO "Modos" VALUES (10, 'LSB', '1');
INSERT INTO "Modos" VALUES (10, 'USB', '2');
INSERT INTO "Modos" VALUES (10, 'CW', '3');
INSERT INTO "Modos" VALUES (10, 'FM', '4');
INSERT INTO "Modos" VALUES (10, 'AM', '5');
INSERT INTO "Modos" VALUES (10, 'RTTY', '6');
INSERT INTO "Modos" VALUES (10, 'CW-R', '7');
INSERT INTO "Modos" VALUES (10, 'RTTY-R', '9');
INSERT INTO "Comandos" VALUES (10, 'AUTO_INFO_OFF', 'AI0;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'GET_QRGA', 'FA;', 'FA???????????;', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'GET_QRGB', 'FB;', 'FB???????????;', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'GET_INFO', 'IF;', 'IF???????????????????????????##??????;', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SET_VFOA', 'FA???????????;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SET_VFOB', 'FB???????????;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SEL_VFOA', 'FR0;FT0;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SEL_VFOB', 'FR1;FT1;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SET_LSB', 'MD1;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SET_USB', 'MD2;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SET_CW', 'MD3;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SET_FM', 'MD4;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SET_AM', 'MD5;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SET_RTTY', 'MD6;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (10, 'SET_CW-R', 'MD7;', '', '', '[?];', 'E;', 'O;');

-- TS-2000 (KENWOOD): TS-2000 PC Control Command reference.
-- FA/FB eleven digits in Hz; IF answer: IF, P1 frequency (11), P2 (5),
-- P3 RIT/XIT (5), P4, P5, P6, P7 memory channel (2), P8 RX/TX, P9 mode,
-- P10 FR/FT (0 VFO A, 1 VFO B), P11 .. P15, ";" (38 characters).
-- MD: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 FSK, 7 CW-R, 9 FSK-R.
-- Error answers: "?;" (not accepted), "E;" (communication), "O;" (overrun).
INSERT INTO "Equipos" VALUES (11, 'KENWOOD', 'TS-2000', '1300000000', '30000', '0', '', '9600', '8', 'N', '1', '2');
INSERT INTO "Modos" VALUES (11, 'LSB', '1');
INSERT INTO "Modos" VALUES (11, 'USB', '2');
INSERT INTO "Modos" VALUES (11, 'CW', '3');
INSERT INTO "Modos" VALUES (11, 'FM', '4');
INSERT INTO "Modos" VALUES (11, 'AM', '5');
INSERT INTO "Modos" VALUES (11, 'RTTY', '6');
INSERT INTO "Modos" VALUES (11, 'CW-R', '7');
INSERT INTO "Modos" VALUES (11, 'RTTY-R', '9');
INSERT INTO "Comandos" VALUES (11, 'AUTO_INFO_OFF', 'AI0;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'GET_QRGA', 'FA;', 'FA???????????;', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'GET_QRGB', 'FB;', 'FB???????????;', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'GET_INFO', 'IF;', 'IF???????????????????????????##??????;', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SET_VFOA', 'FA???????????;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SET_VFOB', 'FB???????????;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SEL_VFOA', 'FR0;FT0;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SEL_VFOB', 'FR1;FT1;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SET_LSB', 'MD1;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SET_USB', 'MD2;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SET_CW', 'MD3;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SET_FM', 'MD4;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SET_AM', 'MD5;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SET_RTTY', 'MD6;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (11, 'SET_CW-R', 'MD7;', '', '', '[?];', 'E;', 'O;');

-- TS-590S (KENWOOD): PC Control Command Reference for the TS-590S Transceiver.
-- FA/FB eleven digits in Hz; IF answer: IF, P1 frequency (11), P2 (5),
-- P3 RIT/XIT (5), P4, P5, P6, P7 memory channel (2), P8 RX/TX, P9 mode,
-- P10 FR/FT (0 VFO A, 1 VFO B), P11 .. P15, ";" (38 characters).
-- MD: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 FSK, 7 CW-R, 9 FSK-R.
-- Error answers: "?;" (not accepted), "E;" (communication), "O;" (overrun).
INSERT INTO "Equipos" VALUES (12, 'KENWOOD', 'TS-590S', '60000000', '30000', '0', '', '9600', '8', 'N', '1', '2');
INSERT INTO "Modos" VALUES (12, 'LSB', '1');
INSERT INTO "Modos" VALUES (12, 'USB', '2');
INSERT INTO "Modos" VALUES (12, 'CW', '3');
INSERT INTO "Modos" VALUES (12, 'FM', '4');
INSERT INTO "Modos" VALUES (12, 'AM', '5');
INSERT INTO "Modos" VALUES (12, 'RTTY', '6');
INSERT INTO "Modos" VALUES (12, 'CW-R', '7');
INSERT INTO "Modos" VALUES (12, 'RTTY-R', '9');
INSERT INTO "Comandos" VALUES (12, 'AUTO_INFO_OFF', 'AI0;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'GET_QRGA', 'FA;', 'FA???????????;', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'GET_QRGB', 'FB;', 'FB???????????;', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'GET_INFO', 'IF;', 'IF???????????????????????????##??????;', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SET_VFOA', 'FA???????????;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SET_VFOB', 'FB???????????;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SEL_VFOA', 'FR0;FT0;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SEL_VFOB', 'FR1;FT1;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SET_LSB', 'MD1;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SET_USB', 'MD2;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SET_CW', 'MD3;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SET_FM', 'MD4;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SET_AM', 'MD5;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SET_RTTY', 'MD6;', '', '', '[?];', 'E;', 'O;');
INSERT INTO "Comandos" VALUES (12, 'SET_CW-R', 'MD7;', '', '', '[?];', 'E;', 'O;');

-- FT-450 (YAESU, control type 1): FT-450 CAT Operation Reference Book.
-- Text commands ending in ";": FA/FB eight digits in Hz, VS 0 VFO-A / 1 VFO-B,
-- IF: P1 memory channel (3), P2 frequency (8), P3 clarifier (5), P4, P5,
-- P6 mode, P7 .. P10. MD0x: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 RTTY-LSB,
-- 7 CW-R, 9 RTTY-USB (the engine puts the receiver digit in place of 0).
INSERT INTO "Equipos" VALUES (20, 'YAESU', 'FT-450', '60000000', '100000', '1', '', '9600', '8', 'N', '1', '0');
INSERT INTO "Modos" VALUES (20, 'LSB', '1');
INSERT INTO "Modos" VALUES (20, 'USB', '2');
INSERT INTO "Modos" VALUES (20, 'CW', '3');
INSERT INTO "Modos" VALUES (20, 'FM', '4');
INSERT INTO "Modos" VALUES (20, 'AM', '5');
INSERT INTO "Modos" VALUES (20, 'RTTY', '6');
INSERT INTO "Modos" VALUES (20, 'CW-R', '7');
INSERT INTO "Modos" VALUES (20, 'RTTY-R', '9');
INSERT INTO "Comandos" VALUES (20, 'VFO_INFO', 'VS;', 'VS#;', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'GET_VFOA', 'IF;', 'IF000????????+000000#00000;', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'GET_VFOB', 'FB;', 'FB????????;', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SET_VFOA', 'FA????????;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SET_VFOB', 'FB????????;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SEL_VFOA', 'VS0;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SEL_VFOB', 'VS1;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SET_LSB', 'MD01;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SET_USB', 'MD02;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SET_CW', 'MD03;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SET_FM', 'MD04;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SET_AM', 'MD05;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SET_RTTY', 'MD06;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SET_CW-R', 'MD07;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (20, 'SET_RTTY-R', 'MD09;', '', '', '', '', '');

-- FT-2000 (YAESU, control type 1): FT-2000 CAT Operation Reference Book.
-- Text commands ending in ";": FA/FB eight digits in Hz, VS 0 VFO-A / 1 VFO-B,
-- IF: P1 memory channel (3), P2 frequency (8), P3 clarifier (5), P4, P5,
-- P6 mode, P7 .. P10. MD0x: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 RTTY-LSB,
-- 7 CW-R, 9 RTTY-USB (the engine puts the receiver digit in place of 0).
INSERT INTO "Equipos" VALUES (21, 'YAESU', 'FT-2000', '60000000', '100000', '1', '', '9600', '8', 'N', '1', '0');
INSERT INTO "Modos" VALUES (21, 'LSB', '1');
INSERT INTO "Modos" VALUES (21, 'USB', '2');
INSERT INTO "Modos" VALUES (21, 'CW', '3');
INSERT INTO "Modos" VALUES (21, 'FM', '4');
INSERT INTO "Modos" VALUES (21, 'AM', '5');
INSERT INTO "Modos" VALUES (21, 'RTTY', '6');
INSERT INTO "Modos" VALUES (21, 'CW-R', '7');
INSERT INTO "Modos" VALUES (21, 'RTTY-R', '9');
INSERT INTO "Comandos" VALUES (21, 'VFO_INFO', 'VS;', 'VS#;', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'GET_VFOA', 'IF;', 'IF000????????+000000#00000;', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'GET_VFOB', 'FB;', 'FB????????;', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SET_VFOA', 'FA????????;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SET_VFOB', 'FB????????;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SEL_VFOA', 'VS0;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SEL_VFOB', 'VS1;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SET_LSB', 'MD01;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SET_USB', 'MD02;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SET_CW', 'MD03;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SET_FM', 'MD04;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SET_AM', 'MD05;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SET_RTTY', 'MD06;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SET_CW-R', 'MD07;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (21, 'SET_RTTY-R', 'MD09;', '', '', '', '', '');

-- FT-DX9000 (YAESU, control type 1): FT DX 9000 CAT Operation Reference Book.
-- Text commands ending in ";": FA/FB eight digits in Hz, VS 0 VFO-A / 1 VFO-B,
-- IF: P1 memory channel (3), P2 frequency (8), P3 clarifier (5), P4, P5,
-- P6 mode, P7 .. P10. MD0x: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 RTTY-LSB,
-- 7 CW-R, 9 RTTY-USB (the engine puts the receiver digit in place of 0).
INSERT INTO "Equipos" VALUES (22, 'YAESU', 'FT-DX9000', '60000000', '100000', '1', '', '9600', '8', 'N', '1', '0');
INSERT INTO "Modos" VALUES (22, 'LSB', '1');
INSERT INTO "Modos" VALUES (22, 'USB', '2');
INSERT INTO "Modos" VALUES (22, 'CW', '3');
INSERT INTO "Modos" VALUES (22, 'FM', '4');
INSERT INTO "Modos" VALUES (22, 'AM', '5');
INSERT INTO "Modos" VALUES (22, 'RTTY', '6');
INSERT INTO "Modos" VALUES (22, 'CW-R', '7');
INSERT INTO "Modos" VALUES (22, 'RTTY-R', '9');
INSERT INTO "Comandos" VALUES (22, 'VFO_INFO', 'VS;', 'VS#;', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'GET_VFOA', 'IF;', 'IF000????????+000000#00000;', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'GET_VFOB', 'FB;', 'FB????????;', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SET_VFOA', 'FA????????;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SET_VFOB', 'FB????????;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SEL_VFOA', 'VS0;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SEL_VFOB', 'VS1;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SET_LSB', 'MD01;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SET_USB', 'MD02;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SET_CW', 'MD03;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SET_FM', 'MD04;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SET_AM', 'MD05;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SET_RTTY', 'MD06;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SET_CW-R', 'MD07;', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (22, 'SET_RTTY-R', 'MD09;', '', '', '', '', '');

-- FT-817 (YAESU, control type 5): FT-817 Operating Manual, "CAT System".
-- Five-byte blocks P1 P2 P3 P4 opcode. 01 set frequency (packed BCD, tens of
-- hertz, most significant byte first), 03 read frequency and mode (five
-- bytes back: four BCD bytes and the mode), 07 mode (00 LSB, 01 USB, 02 CW,
-- 03 CW-R, 04 AM, 08 FM, 0A DIG), 81 VFO A/B toggle; there is no CAT ON command.
INSERT INTO "Equipos" VALUES (23, 'YAESU', 'FT-817', '470000000', '100000', '5', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (23, 'LSB', '00');
INSERT INTO "Modos" VALUES (23, 'USB', '01');
INSERT INTO "Modos" VALUES (23, 'CW', '02');
INSERT INTO "Modos" VALUES (23, 'CW-R', '03');
INSERT INTO "Modos" VALUES (23, 'AM', '04');
INSERT INTO "Modos" VALUES (23, 'FM', '08');
INSERT INTO "Modos" VALUES (23, 'RTTY', '0A');
INSERT INTO "Comandos" VALUES (23, 'CAT_ON', '', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'GET_INFO', '0000000003', '????????##', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SET_VFOA', '????????01', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SET_VFOB', '????????01', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SEL_VFOA', '0000000081', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SEL_VFOB', '0000000081', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SET_LSB', '0000000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SET_USB', '0100000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SET_CW', '0200000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SET_CW-R', '0300000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SET_AM', '0400000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SET_FM', '0800000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (23, 'SET_RTTY', '0A00000007', '', '', '', '', '');

-- FT-847 (YAESU, control type 5): FT-847 Operating Manual, "CAT System Computer Control".
-- Five-byte blocks P1 P2 P3 P4 opcode. 01 set frequency (packed BCD, tens of
-- hertz, most significant byte first), 03 read frequency and mode (five
-- bytes back: four BCD bytes and the mode), 07 mode (00 LSB, 01 USB, 02 CW,
-- 03 CW-R, 04 AM, 08 FM, 0A DIG), 81 VFO A/B toggle, 00 CAT ON.
INSERT INTO "Equipos" VALUES (24, 'YAESU', 'FT-847', '470000000', '100000', '5', '', '9600', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (24, 'LSB', '00');
INSERT INTO "Modos" VALUES (24, 'USB', '01');
INSERT INTO "Modos" VALUES (24, 'CW', '02');
INSERT INTO "Modos" VALUES (24, 'CW-R', '03');
INSERT INTO "Modos" VALUES (24, 'AM', '04');
INSERT INTO "Modos" VALUES (24, 'FM', '08');
INSERT INTO "Comandos" VALUES (24, 'CAT_ON', '0000000000', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (24, 'GET_INFO', '0000000003', '????????##', '', '', '', '');
INSERT INTO "Comandos" VALUES (24, 'SET_VFOA', '????????01', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (24, 'SET_VFOB', '????????01', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (24, 'SET_LSB', '0000000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (24, 'SET_USB', '0100000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (24, 'SET_CW', '0200000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (24, 'SET_CW-R', '0300000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (24, 'SET_AM', '0400000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (24, 'SET_FM', '0800000007', '', '', '', '', '');

-- FT-857 (YAESU, control type 5): FT-857 Operating Manual, "CAT System".
-- Five-byte blocks P1 P2 P3 P4 opcode. 01 set frequency (packed BCD, tens of
-- hertz, most significant byte first), 03 read frequency and mode (five
-- bytes back: four BCD bytes and the mode), 07 mode (00 LSB, 01 USB, 02 CW,
-- 03 CW-R, 04 AM, 08 FM, 0A DIG), 81 VFO A/B toggle; there is no CAT ON command.
INSERT INTO "Equipos" VALUES (25, 'YAESU', 'FT-857', '470000000', '100000', '5', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (25, 'LSB', '00');
INSERT INTO "Modos" VALUES (25, 'USB', '01');
INSERT INTO "Modos" VALUES (25, 'CW', '02');
INSERT INTO "Modos" VALUES (25, 'CW-R', '03');
INSERT INTO "Modos" VALUES (25, 'AM', '04');
INSERT INTO "Modos" VALUES (25, 'FM', '08');
INSERT INTO "Modos" VALUES (25, 'RTTY', '0A');
INSERT INTO "Comandos" VALUES (25, 'CAT_ON', '', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'GET_INFO', '0000000003', '????????##', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SET_VFOA', '????????01', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SET_VFOB', '????????01', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SEL_VFOA', '0000000081', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SEL_VFOB', '0000000081', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SET_LSB', '0000000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SET_USB', '0100000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SET_CW', '0200000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SET_CW-R', '0300000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SET_AM', '0400000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SET_FM', '0800000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (25, 'SET_RTTY', '0A00000007', '', '', '', '', '');

-- FT-897 (YAESU, control type 5): FT-897 Operating Manual, "CAT System".
-- Five-byte blocks P1 P2 P3 P4 opcode. 01 set frequency (packed BCD, tens of
-- hertz, most significant byte first), 03 read frequency and mode (five
-- bytes back: four BCD bytes and the mode), 07 mode (00 LSB, 01 USB, 02 CW,
-- 03 CW-R, 04 AM, 08 FM, 0A DIG), 81 VFO A/B toggle; there is no CAT ON command.
INSERT INTO "Equipos" VALUES (26, 'YAESU', 'FT-897', '470000000', '100000', '5', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (26, 'LSB', '00');
INSERT INTO "Modos" VALUES (26, 'USB', '01');
INSERT INTO "Modos" VALUES (26, 'CW', '02');
INSERT INTO "Modos" VALUES (26, 'CW-R', '03');
INSERT INTO "Modos" VALUES (26, 'AM', '04');
INSERT INTO "Modos" VALUES (26, 'FM', '08');
INSERT INTO "Modos" VALUES (26, 'RTTY', '0A');
INSERT INTO "Comandos" VALUES (26, 'CAT_ON', '', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'GET_INFO', '0000000003', '????????##', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SET_VFOA', '????????01', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SET_VFOB', '????????01', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SEL_VFOA', '0000000081', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SEL_VFOB', '0000000081', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SET_LSB', '0000000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SET_USB', '0100000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SET_CW', '0200000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SET_CW-R', '0300000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SET_AM', '0400000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SET_FM', '0800000007', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (26, 'SET_RTTY', '0A00000007', '', '', '', '', '');

-- FT-1000 MP (YAESU, control type 32): FT-1000MP Operating Manual, "CAT System Computer Control":
-- "Status Update Data Organization" (p. 89), "Opcode Command Chart (1)" (p. 94).
-- Checked there: four parameter bytes and the opcode last; 10 status
-- update with U (4th byte) = 03 returns the VFO-A and VFO-B records, 2 x 16
-- bytes; 0A new frequency in BCD; 05 A/B with V in the 4th byte; 0C mode with M in the 4th byte: 00 LSB, 01 USB, 02 CW, 03 CW-R,
-- 04 AM, 05 AM sync, 06 FM, 07 FM-W, 08 RTTY-L, 09 RTTY-U, 0A PKT-L,
-- 0B PKT-FM. This manual's chart prints V = 02H for VFO-B where the MARK-V
-- manual's prints 01H; SEL_VFOB keeps 01H.
-- SET_CW sends M = 02H: "Select Operating Mode M" of "Opcode Command Chart
-- (1)", p. 94 of this manual, gives CW: M = 02H and CW (R): M = 03H. A
-- rig-control library sends 03H for CW; that is the chart's CW (R), so the
-- row stands as the maker prints it.
-- Record layout as in the MARK-V manual (p. 91): band (0), frequency (1-4,
-- most significant byte first), clarifier (5-6), mode (7), IF filter (8),
-- flags (9). Unchecked: the unit of the frequency bytes (the rows read
-- 0.625 Hz, so the first seven hexadecimal digits are tens of hertz), the
-- codes of the mode byte (low three bits: 0 LSB, 1 USB, 2 CW, 3 AM, 4 FM,
-- 5 RTTY, 6 PKT), 8A for VFO-B's frequency, which chart (1) lacks, and the
-- serial settings.
-- GET_STATUS reads the status flags as on the MARK V (FA with the fourth
-- byte 00, five bytes): this manual lists FA among the status reads (p. 77),
-- but its flag table (p. 76) is not in the stored copy, so bit 4 of flag
-- byte 1 for VFO-B in use is the MARK V's, unchecked here. Its
-- identification bytes are not the MARK V's; no decoder reads them.
INSERT INTO "Equipos" VALUES (27, 'YAESU', 'FT-1000 MP', '60000000', '100000', '32', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (27, 'LSB', '00');
INSERT INTO "Modos" VALUES (27, 'USB', '01');
INSERT INTO "Modos" VALUES (27, 'CW', '02');
INSERT INTO "Modos" VALUES (27, 'AM', '03');
INSERT INTO "Modos" VALUES (27, 'FM', '04');
INSERT INTO "Modos" VALUES (27, 'RTTY', '05');
INSERT INTO "Comandos" VALUES (27, 'GET_STATUS', '00000000FA', '##00000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'GET_INFO', '0000000310', '00????????0000##000000000000000000????????0000##0000000000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'SET_VFOA', '????????0A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'SET_VFOB', '????????8A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'SEL_VFOA', '0000000005', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'SEL_VFOB', '0000000105', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'SET_LSB', '000000000C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'SET_USB', '000000010C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'SET_CW', '000000020C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'SET_AM', '000000040C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'SET_FM', '000000060C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (27, 'SET_RTTY', '000000080C', '', '', '', '', '');

-- FT-1000MP MARK V (YAESU, control type 32): MARK-V FT-1000MP Operating Manual, "CAT System Computer Control":
-- "Selecting Update Data to Download" (p. 90), "16-Byte Data Record
-- Structure" (p. 91), "Opcode Command Chart (1)" (p. 94).
-- Checked there: 10 status update with U (4th byte) = 03 returns the VFO-A
-- and VFO-B records, 2 x 16 bytes, each: band (0), frequency (1-4, most
-- significant byte first), clarifier offset (5-6, steps of 0.625 Hz), mode
-- (7), IF filter (8), flags (9), 10-15 unused; 05 A/B, V = 00H VFO-A, 01H
-- VFO-B, in the 4th byte; 0A new frequency in BCD; 0C mode with M in the
-- 4th byte: 00 LSB, 01 USB, 02 CW, 03 CW-R, 04 AM, 05 AM sync, 06 FM,
-- 07 FM-W, 08 RTTY-L, 09 RTTY-U, 0A PKT-L, 0B PKT-FM.
-- Unchecked: the unit of the frequency bytes (the manual's worked example
-- is not legible in the stored copy; the rows read 0.625 Hz, so the first
-- seven hexadecimal digits are tens of hertz), the codes of the mode byte
-- (low three bits: 0 LSB, 1 USB, 2 CW, 3 AM, 4 FM, 5 RTTY, 6 PKT) and 8A
-- for VFO-B's frequency, which chart (1) lacks.
-- SET_CW sends M = 02H: the same chart (1), p. 94 of the MARK-V manual,
-- "Select Operating Mode M", gives CW: M = 02H and CW (R): M = 03H. A
-- rig-control library sends 03H for CW; that is the chart's CW (R), so the
-- row stands as the maker prints it.
-- GET_STATUS is "Read Internal Status Flags" (FA, "Opcode Command Chart
-- (4)", p. 97; "Read Flags", p. 90): five bytes, three status-flag bytes and
-- the identification bytes 03H 93H, with the fourth byte 00 (a published
-- trace of a real MARK V: 00 00 00 00 FA answered 02 20 02 03 93); the other
-- value of that byte returns the six flag bytes. Bit 4 of flag byte 1 is
-- "SUB VFO-B In-Use" (p. 89).
INSERT INTO "Equipos" VALUES (28, 'YAESU', 'FT-1000MP MARK V', '60000000', '100000', '32', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (28, 'LSB', '00');
INSERT INTO "Modos" VALUES (28, 'USB', '01');
INSERT INTO "Modos" VALUES (28, 'CW', '02');
INSERT INTO "Modos" VALUES (28, 'AM', '03');
INSERT INTO "Modos" VALUES (28, 'FM', '04');
INSERT INTO "Modos" VALUES (28, 'RTTY', '05');
INSERT INTO "Comandos" VALUES (28, 'GET_STATUS', '00000000FA', '##00000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'GET_INFO', '0000000310', '00????????0000##000000000000000000????????0000##0000000000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'SET_VFOA', '????????0A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'SET_VFOB', '????????8A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'SEL_VFOA', '0000000005', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'SEL_VFOB', '0000000105', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'SET_LSB', '000000000C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'SET_USB', '000000010C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'SET_CW', '000000020C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'SET_AM', '000000040C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'SET_FM', '000000060C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (28, 'SET_RTTY', '000000080C', '', '', '', '', '');

-- FT-990 (YAESU, control type 32): FT-990 Operating Manual, "CAT System Computer Control".
-- FA read status flags (bit 1 of the first byte: VFO-B in use); 10 with
-- P1 = 03: VFO-A and VFO-B records of 16 bytes: band (0), frequency in
-- three bytes of tens of hertz (1-3), clarifier flags and offset (4-6),
-- mode (7: 0 LSB, 1 USB, 2 CW, 3 AM, 4 FM, 5 RTTY), IF filter (8).
INSERT INTO "Equipos" VALUES (29, 'YAESU', 'FT-990', '60000000', '100000', '32', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (29, 'LSB', '00');
INSERT INTO "Modos" VALUES (29, 'USB', '01');
INSERT INTO "Modos" VALUES (29, 'CW', '02');
INSERT INTO "Modos" VALUES (29, 'AM', '03');
INSERT INTO "Modos" VALUES (29, 'FM', '04');
INSERT INTO "Modos" VALUES (29, 'RTTY', '05');
INSERT INTO "Comandos" VALUES (29, 'GET_STATUS', '00000000FA', '##00000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (29, 'GET_INFO', '0000000310', '00??????000000##000000000000000000??????000000##0000000000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (29, 'SET_VFOA', '????????0A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (29, 'SEL_VFOA', '0000000005', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (29, 'SEL_VFOB', '0000000105', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (29, 'SET_LSB', '000000000C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (29, 'SET_USB', '000000010C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (29, 'SET_CW', '000000020C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (29, 'SET_AM', '000000040C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (29, 'SET_FM', '000000060C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (29, 'SET_RTTY', '000000080C', '', '', '', '', '');

-- FT-100 (YAESU, control type 32): FT-100D Operating Manual, "CAT System Programming".
-- Checked there (p. 99 of the stored copy, "CAT Data Protocol"): five-byte
-- blocks sent opcode last, 1 start bit, 8 data bits, no parity, 2 stop
-- bits, 0A set frequency; the 13 opcodes are "listed in the chart on next
-- page". That chart page and the status record are not in the stored copy
-- (looked for again as "FT-100 CAT opcode chart status update", "FT-100D
-- CAT commands opcode chart Read Status Update P4", "FT-100 CAT instruction
-- table repeater shift CTCSS tone DCS code status update opcode"): the other
-- rows and the reply layout stand unchecked.
-- GET_INFO sends 10 with the 4th byte 03, where a rig-control library sends
-- 00. Without the maker's chart neither can be shown right; the row stands
-- because its reply pattern is the pair of VFO records that 03 selects on
-- the same family's status read (MARK-V FT-1000MP manual, p. 94: U = 03H,
-- 2 x 16-byte VFO-A and VFO-B data); sending 00 would need another pattern,
-- which nothing at hand describes.
-- 10 read status: VFO records with the frequency in four bytes of 1.25 Hz
-- and the mode in the low three bits (0 LSB, 1 USB, 2 CW, 3 CW-R, 4 AM,
-- 5 DIG, 6 FM, 7 WFM); 05 VFO select, 0A frequency, 0C mode.
INSERT INTO "Equipos" VALUES (30, 'YAESU', 'FT-100', '470000000', '100000', '32', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (30, 'LSB', '00');
INSERT INTO "Modos" VALUES (30, 'USB', '01');
INSERT INTO "Modos" VALUES (30, 'CW', '02');
INSERT INTO "Modos" VALUES (30, 'CW-R', '03');
INSERT INTO "Modos" VALUES (30, 'AM', '04');
INSERT INTO "Modos" VALUES (30, 'RTTY', '05');
INSERT INTO "Modos" VALUES (30, 'FM', '06');
INSERT INTO "Modos" VALUES (30, 'WFM', '07');
INSERT INTO "Comandos" VALUES (30, 'GET_INFO', '0000000310', '00????????##0000000000000000000000????????##00000000000000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SET_VFOA', '????????0A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SEL_VFOA', '0000000005', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SEL_VFOB', '0000000105', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SET_LSB', '000000000C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SET_USB', '000000010C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SET_CW', '000000020C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SET_CW-R', '000000030C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SET_AM', '000000040C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SET_RTTY', '000000050C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SET_FM', '000000060C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (30, 'SET_WFM', '000000070C', '', '', '', '', '');

-- FT-920 (YAESU, control type 28): FT-920 Operating Manual, "CAT System Computer Control":
-- "Notes to Opcode Command Chart" (p. 87), "Data Protocol" (p. 88),
-- "Downloading FT-920 Data" (p. 89).
-- Checked there: 4800 bps, 8 data bits, no parity, 2 stop bits; blocks of
-- four argument bytes and the opcode last; 0A / 8A new VFO-A / VFO-B
-- frequency in BCD (notes 5 and 9); 0C mode (note 6), VFO-A codes 00 LSB,
-- 01 USB, 02 CW-USB, 03 CW-LSB, 04 and 05 AM, 06 FM, 07 FM-N, 08 and 09
-- DATA-LSB, 0A DATA-USB, 0B DATA-FM (VFO-B: the same plus 80), so RTTY-R
-- is 0A; 10 with P1 = 03 returns the VFO-A and VFO-B data, 28 bytes, two
-- records of 14 (note 7; P1 = 02 would give the operating data instead);
-- FA status flags, byte 0 bit 4: VFO-B in use. Control type 28 is this
-- model: the only one whose status answer is 28 bytes.
-- Not in the stored pages: the 14-byte record itself. The rows read the
-- frequency in bytes 2-5 as a binary number in hertz, most significant
-- byte first, and the mode in byte 8, as the type-28 decoder does; a
-- published trace of a real FT-920 (bytes 00 3B D8 50 on 3.922 MHz) agrees
-- on the frequency. The codes of the mode byte stand unchecked. The VFO is
-- chosen on the panel (no select command is sent).
INSERT INTO "Equipos" VALUES (31, 'YAESU', 'FT-920', '60000000', '100000', '28', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (31, 'LSB', '00');
INSERT INTO "Modos" VALUES (31, 'USB', '01');
INSERT INTO "Modos" VALUES (31, 'CW', '02');
INSERT INTO "Modos" VALUES (31, 'CW-R', '03');
INSERT INTO "Modos" VALUES (31, 'AM', '04');
INSERT INTO "Modos" VALUES (31, 'FM', '06');
INSERT INTO "Modos" VALUES (31, 'RTTY', '08');
INSERT INTO "Modos" VALUES (31, 'RTTY-R', '09');
INSERT INTO "Comandos" VALUES (31, 'GET_INFO', '0000000310', '00????????0000##00000000000000????????0000##000000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SET_VFOA', '????????0A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SET_VFOB', '????????8A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SEL_VFOA', '0000000005', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SEL_VFOB', '0000000105', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SET_LSB', '000000000C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SET_USB', '000000010C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SET_CW', '000000020C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SET_CW-R', '000000030C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SET_AM', '000000040C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SET_FM', '000000060C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SET_RTTY', '000000080C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (31, 'SET_RTTY-R', '0000000A0C', '', '', '', '', '');

-- FT-890 (YAESU, control type 18): FT-890 Operating Manual, "CAT System Computer Control".
-- Checked there: the 649-byte status block is three flag bytes, the memory
-- byte, the 19-byte operating record, then the VFO-A and VFO-B records of
-- nine bytes each (so P1 = 03 returns 18 bytes); bit 6 of the first flag
-- byte is set while VFO-B is in use. Not at hand: the byte layout inside
-- the nine-byte record and the opcode chart; those rows stand unchecked.
-- FA read flags: three flag bytes and the identification bytes 08 50 (bit 6
-- of the first: VFO-B); 10 with P1 = 03: VFO-A and VFO-B records of nine
-- bytes (band, frequency in three bytes of tens of hertz, clarifier, mode:
-- 0 LSB, 1 USB, 2 CW, 3 AM, 4 FM). Looked for again ("FT-890 CAT opcode
-- chart", "FT-890 9-byte VFO/Memory data record"): not found; the chart
-- of the FT-900, a different model, was not used.
INSERT INTO "Equipos" VALUES (32, 'YAESU', 'FT-890', '60000000', '100000', '18', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (32, 'LSB', '00');
INSERT INTO "Modos" VALUES (32, 'USB', '01');
INSERT INTO "Modos" VALUES (32, 'CW', '02');
INSERT INTO "Modos" VALUES (32, 'AM', '03');
INSERT INTO "Modos" VALUES (32, 'FM', '04');
INSERT INTO "Comandos" VALUES (32, 'GET_STATUS', '00000000FA', '##00000850', '', '', '', '');
INSERT INTO "Comandos" VALUES (32, 'GET_INFO', '0000000310', '00??????0000##000000??????0000##0000', '', '', '', '');
INSERT INTO "Comandos" VALUES (32, 'SET_VFOA', '????????0A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (32, 'SEL_VFOA', '0000000005', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (32, 'SEL_VFOB', '0000000105', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (32, 'SET_LSB', '000000000C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (32, 'SET_USB', '000000010C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (32, 'SET_CW', '000000020C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (32, 'SET_AM', '000000040C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (32, 'SET_FM', '000000060C', '', '', '', '', '');

-- FT-1000 (YAESU, control type 32): FT-1000D Operating Manual, "CAT System Computer Control".
-- That manual's CAT pages were not found (looked for as "FT-1000D CAT
-- opcode command chart status update", "FT-1000 operating manual CAT status
-- 1636 bytes", "FT-1000D status update VFO-A VFO-B data record 16 bytes"):
-- these rows stand unchecked. Its "Errata & Addendum", quoted in a public
-- list, says that from control-unit EPROM 6.0 the rig can also send only the
-- memory number or one 16-byte VFO or memory block.
-- Status read: not the whole 1636-byte block (10 with the 4th byte 00): at
-- 4800 bps and 8N2 that takes 3.75 s, far beyond the one second the engine
-- waits, so the rig would never be heard. 10 with the 4th byte 03 returns
-- the VFO-A and VFO-B records, 2 x 16 bytes (0.07 s), as on its siblings
-- (the MARK-V FT-1000MP manual, p. 94: U = 03H, 2 x 16-byte VFO data). For
-- this model the control type is the length of every reply, so it is 32.
-- Each record as the old block held it: band (0), frequency in three bytes
-- of tens of hertz (1-3), clarifier (4-5), mode (6).
INSERT INTO "Equipos" VALUES (33, 'YAESU', 'FT-1000', '60000000', '100000', '32', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (33, 'LSB', '00');
INSERT INTO "Modos" VALUES (33, 'USB', '01');
INSERT INTO "Modos" VALUES (33, 'CW', '02');
INSERT INTO "Modos" VALUES (33, 'AM', '03');
INSERT INTO "Modos" VALUES (33, 'FM', '04');
INSERT INTO "Modos" VALUES (33, 'RTTY', '05');
INSERT INTO "Comandos" VALUES (33, 'GET_INFO', '0000000310', '00??????0000##00000000000000000000??????0000##000000000000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (33, 'SET_VFOA', '????????0A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (33, 'SEL_VFOA', '0000000005', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (33, 'SEL_VFOB', '0000000105', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (33, 'SET_LSB', '000000000C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (33, 'SET_USB', '000000010C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (33, 'SET_CW', '000000020C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (33, 'SET_AM', '000000040C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (33, 'SET_FM', '000000060C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (33, 'SET_RTTY', '000000080C', '', '', '', '', '');

-- FT-757GXII (YAESU, control type 75): FT-757GX Mark II Operating Manual, "CAT System".
-- Checked against the FT-757GX Technical Supplement ("Command byte codes",
-- p. 13), and the same page in the stored copy filed as the FT-757GX II
-- manual: 4-byte parameter then the instruction byte; 0A sets the frequency
-- in packed BCD, least significant byte first; 05 exchanges VFO-A and VFO-B
-- (no parameter, so both select rows toggle). That list (01 to 0B) has no
-- mode or status opcode and the page says nothing of data sent back: the
-- Mark II's status reply was not found (looked for as "FT-757GX Mark II CAT
-- status update 75 bytes"), so the mode rows and GET_INFO stand unchecked.
-- 10 status update: 75 bytes (every reply of this model has that length):
-- flags, operating frequency, mode, VFO-A, VFO-B, in packed BCD of tens of
-- hertz, least significant byte first.
INSERT INTO "Equipos" VALUES (34, 'YAESU', 'FT-757GXII', '60000000', '100000', '75', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (34, 'LSB', '00');
INSERT INTO "Modos" VALUES (34, 'USB', '01');
INSERT INTO "Modos" VALUES (34, 'CW', '02');
INSERT INTO "Modos" VALUES (34, 'AM', '03');
INSERT INTO "Modos" VALUES (34, 'FM', '04');
INSERT INTO "Comandos" VALUES (34, 'GET_INFO', '0000000010', '00????????##????????##000000????????##0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (34, 'SET_VFOA', '????????0A', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (34, 'SEL_VFOA', '0000000005', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (34, 'SEL_VFOB', '0000000105', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (34, 'SET_LSB', '000000000C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (34, 'SET_USB', '000000010C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (34, 'SET_CW', '000000020C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (34, 'SET_AM', '000000040C', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (34, 'SET_FM', '000000060C', '', '', '', '', '');

-- FT-767GX (YAESU, control type 86): FT-767GX Operating Manual, "CAT System".
-- Every five-byte block is echoed; the computer acknowledges with 0B and
-- only then the rig answers: 86 bytes after CAT ON (00) and CHECK (01),
-- five otherwise. Status block in reverse order: byte 1 flags (bit 4
-- VFO-B), byte 7 mode (0 LSB, 1 USB, 2 CW, 3 AM, 4 FM, 5 FSK), bytes 15-18
-- VFO-A and 21-24 VFO-B in packed BCD of tens of hertz.
-- Open question: the manual's "Instruction Code Chart" (p. 37 of the stored
-- copy) sends parameter 4, the least significant, first, and the CAT SW
-- row seems to carry its value (00 ON, 01 OFF) in parameter 4; the rows put
-- the value of CAT_OFF, the modes and the VFO select in the fourth byte
-- sent. The chart's mode and VFO rows were not legible: unchecked. CAT_OFF
-- (00 00 00 01 00) is byte for byte what an independent rig-control
-- library sends: it stays. Every command answered with five bytes carries
-- a five-byte CmdRx, so that the answer after its 0B is cut at that length.
INSERT INTO "Equipos" VALUES (35, 'YAESU', 'FT-767GX', '60000000', '100000', '86', '', '4800', '8', 'N', '2', '0');
INSERT INTO "Modos" VALUES (35, 'LSB', '00');
INSERT INTO "Modos" VALUES (35, 'USB', '01');
INSERT INTO "Modos" VALUES (35, 'CW', '02');
INSERT INTO "Modos" VALUES (35, 'AM', '03');
INSERT INTO "Modos" VALUES (35, 'FM', '04');
INSERT INTO "Modos" VALUES (35, 'RTTY', '05');
INSERT INTO "Comandos" VALUES (35, 'CAT_ON', '0000000000', '000000000000##00000000000000????????00##????????00##000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'ACK', '000000000B', '', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'GET_STATUS', '0000000001', '000000000000##00000000000000????????00##????????00##000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'CAT_OFF', '0000000100', '0000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'SET_VFOA', '????????08', '0000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'SEL_VFOA', '0000000009', '0000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'SEL_VFOB', '0000000109', '0000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'SET_LSB', '000000100A', '0000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'SET_USB', '000000110A', '0000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'SET_CW', '000000120A', '0000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'SET_AM', '000000130A', '0000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'SET_FM', '000000140A', '0000000000', '', '', '', '');
INSERT INTO "Comandos" VALUES (35, 'SET_RTTY', '000000150A', '0000000000', '', '', '', '');
