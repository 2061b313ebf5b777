# Contests template: copied to create a book's contests database, and shipped
# as the default "Concurso.Mdb".
kz40_plantilla(KzCXX04 SQL KzCXX04.sql COPIAS Concurso.Mdb)
