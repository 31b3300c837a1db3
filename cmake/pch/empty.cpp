// The precompiled headers are built from this empty source.
