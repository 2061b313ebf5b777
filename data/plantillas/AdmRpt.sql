-- The report store: one row per printed report's template, keyed by the
-- template's name without ".rpt"; the template text goes into Fichero
-- (loaded from data/informes/ by cargainformes after this script).
CREATE TABLE Report (
    Report TEXT(50) COLLATE JET NOT NULL,
    Fichero LONGBINARY
);
CREATE UNIQUE INDEX ReportClave ON Report (Report);
