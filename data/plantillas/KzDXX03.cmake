# Awards template: copied to create a book's awards database, and shipped as
# the default "Diplomas.Mdb".
kz40_plantilla(KzDXX03 SQL KzDXX03.sql COPIAS Diplomas.Mdb)
