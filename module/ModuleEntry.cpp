// module entry (filled in by the spine)
