# Awards template: copied to create a book's awards database, shipped as the
# default "Diplomas.Mdb", and as "ActDiplo.Mdb", the awards update the program
# compares a book's awards file with at start-up (one schema text for all
# three, so the update always carries the current layout). The update stays
# in the templates folder: it is never copied into a data folder.
kz40_plantilla(KzDXX03 SQL KzDXX03.sql COPIAS Diplomas.Mdb ActDiplo.Mdb)
