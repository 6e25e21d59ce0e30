// Shared fixtures for the test executables.
