// The test face; being written.
