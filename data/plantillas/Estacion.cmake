# Stations guide shared by every book.
kz40_plantilla(Estacion.Mdb SQL Estacion.sql)
