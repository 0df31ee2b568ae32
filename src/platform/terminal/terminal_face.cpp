// The terminal face; being written.
