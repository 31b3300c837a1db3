# cmake -DENTRY=FILE -P entry.cmake: the entry module of the road's content also starts the road.
file(APPEND ${ENTRY} "\nrequire(\"Road\")\n")
